/*
 * Turns a request URL into a full response: the URL becomes a key, the key a table entry, and the
 * entry's decompressed body decides the type and headers. An unknown path gets the index document
 * with status 200, which works because the constructor insists on /index.html. The store only
 * refers to the table, so the table must outlive it.
 */
#include "assets/asset_store.hpp"

#include <brotli/decode.h>

#include <stdexcept>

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
    : table_(table), origin_(std::move(origin)), configuredPolicy_(std::move(configuredPolicy)) {
  if (table_.find("/index.html") == nullptr) throw std::runtime_error("the asset table has no /index.html");
}

const AssetEntry& AssetStore::resolve(const std::string& key) const {
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (const auto* entry = table_.find(candidate)) return *entry;
  }
  return *table_.find("/index.html");
}

AssetResponse AssetStore::respond(std::string_view url) const {
  const AssetEntry& entry = resolve(requestKey(url, origin_ + "/"));
  AssetResponse response;
  response.servedKey = std::string(entry.key);
  response.body = decompress(entry);
  // The path here is the requested one, not the served key, and carries no leading "/" because the
  // origin is passed with it.
  response.contentType = std::string(contentTypeFor(requestPath(url, origin_ + "/"), response.body));
  response.headers.emplace_back("Access-Control-Allow-Origin", origin_);
  if (entry.key.ends_with(".html")) {
    response.headers.emplace_back(
        "Content-Security-Policy",
        policyWithScriptHashes(configuredPolicy_, table_.scriptHashes, table_.documentHashes(entry.key)));
  }
  return response;
}

}  // namespace talvera::assets
