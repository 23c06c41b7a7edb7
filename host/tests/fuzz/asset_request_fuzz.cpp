// Fuzzes asset requests: any URL text is answered with a body of the table, never anything else.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/app_config.hpp"
#include "assets/asset_store.hpp"
#include "assets/request_path.hpp"

// Puts the input after the origin and a slash, then aborts unless the request key starts with '/'
// and the store's answer names a key of the compiled table with a content type.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera;
  // Static, so the table is loaded once and later inputs reuse the same store.
  static const assets::AssetStore store =
      assets::AssetStore::create(assets::compiledAssetTable(), app::kAssetOrigin, app::configuredPolicy()).value();
  // The size is passed because the input has no terminator and may hold NUL bytes.
  const std::string tail(reinterpret_cast<const char*>(data), size);
  const std::string url = std::string(app::kAssetOrigin) + "/" + tail;

  const std::string key = assets::requestKey(url, std::string(app::kAssetOrigin) + "/");
  if (key.empty() || key.front() != '/') std::abort();

  const auto response = store.respond(url);
  if (assets::compiledAssetTable().find(response.servedKey) == nullptr) std::abort();
  if (response.contentType.empty()) std::abort();
  return 0;
}
