// One request through the asset store (lookup, decompression, headers): of the index document, and
// of the script bundle the index document loads (the largest asset).
#include <benchmark/benchmark.h>

#include "app/app_config.hpp"
#include "assets/asset_store.hpp"

#include <string>
#include <string_view>

namespace {

void request(benchmark::State& state, const std::string& url) {
  const auto store = talvera::assets::AssetStore::create(talvera::assets::compiledAssetTable(),
                                                         talvera::app::kAssetOrigin, talvera::app::configuredPolicy())
                         .value();
  for (auto _ : state) {
    auto response = store.respond(url);
    benchmark::DoNotOptimize(response);
  }
}

void IndexDocumentRequest(benchmark::State& state) { request(state, "talvera://localhost/index.html"); }
BENCHMARK(IndexDocumentRequest)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The page build emits one script file, beside the index document's style sheet.
std::string scriptBundleUrl() {
  for (const auto& entry : talvera::assets::compiledAssetTable().entries) {
    if (entry.key.starts_with("/_kesto/") && entry.key.ends_with(".js"))
      return "talvera://localhost" + std::string(entry.key);
  }
  return "talvera://localhost/_kesto/missing.js";
}

void ScriptBundleRequest(benchmark::State& state) { request(state, scriptBundleUrl()); }
BENCHMARK(ScriptBundleRequest)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
