#include "assets/asset_store.hpp"

#include <brotli/decode.h>

#include <stdexcept>
#include <vector>

#include "assets/content_type.hpp"
#include "assets/request_path.hpp"
#include "assets/security_policy.hpp"

namespace talvera::assets {

std::string decompress(const AssetEntry& entry) {
  std::string body(entry.originalSize, '\0');
  std::size_t size = body.size();
  // size goes in as the buffer's capacity and comes back as the length written, so a short body is
  // noticed too.
  const auto status = BrotliDecoderDecompress(entry.compressedSize, entry.data, &size,
                                              reinterpret_cast<std::uint8_t*>(body.data()));
  // The table is generated at build time from the same bytes, so a failure here is a build fault.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || size != entry.originalSize) {
    throw std::runtime_error("corrupt asset " + std::string(entry.key));
  }
  return body;
}

AssetStore::AssetStore(const AssetTable& table, std::string origin, std::string configuredPolicy)
    : table_(table), origin_(std::move(origin)), configuredPolicy_(std::move(configuredPolicy)) {}

Result<AssetStore> AssetStore::create(const AssetTable& table, std::string origin, std::string configuredPolicy) {
  if (table.find("/index.html") == nullptr) return fail("the asset table has no /index.html");
  return AssetStore(table, std::move(origin), std::move(configuredPolicy));
}

const AssetEntry& AssetStore::resolve(const std::string& key, bool namesFolder) const {
  // A path written with a trailing "/" names a folder: only the folder's index document answers
  // it, never a file of the same name (a script served as a document).
  const std::vector<std::string> candidates =
      namesFolder ? std::vector<std::string>{key + "/index.html"}
                  : std::vector<std::string>{key, key + ".html", key + "/index.html"};
  for (const std::string& candidate : candidates) {
    if (const auto* entry = table_.find(candidate)) return *entry;
  }
  return *table_.find("/index.html");
}

AssetResponse AssetStore::respond(std::string_view url) const {
  const std::string key = requestKey(url, origin_ + "/");
  const AssetEntry& entry = resolve(key, requestPath(url, origin_ + "/").ends_with('/'));
  AssetResponse response;
  response.servedKey = std::string(entry.key);
  response.body = decompress(entry);
  // Typed by the decoded path, so an escaped letter in an extension does not change the type;
  // a fallback is typed as the document it serves, so "/x.svg" answered with the application
  // document is not labelled an image.
  const std::string_view typedPath = entry.key == key ? std::string_view(key) : entry.key;
  response.contentType = std::string(contentTypeFor(typedPath, response.body));
  response.headers.emplace_back("Access-Control-Allow-Origin", origin_);
  // Every response the web view takes for a document runs under the policy.
  if (entry.key.ends_with(".html") || response.contentType == "text/html") {
    response.headers.emplace_back(
        "Content-Security-Policy",
        policyWithScriptHashes(configuredPolicy_, table_.scriptHashes, table_.documentHashes(entry.key)));
  }
  return response;
}

}  // namespace talvera::assets
