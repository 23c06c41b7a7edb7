// One request of the index document through the asset store: lookup, decompression, headers.
#include <benchmark/benchmark.h>

#include "app/app_config.hpp"
#include "assets/asset_store.hpp"

namespace {

void IndexDocumentRequest(benchmark::State& state) {
  const talvera::assets::AssetStore store(talvera::assets::compiledAssetTable(), talvera::app::kAssetOrigin,
                                          talvera::app::configuredPolicy());
  for (auto _ : state) {
    auto response = store.respond("talvera://localhost/index.html");
    benchmark::DoNotOptimize(response);
  }
}
BENCHMARK(IndexDocumentRequest)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
