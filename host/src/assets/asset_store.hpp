#pragma once
// Answers requests of the asset origin from the compiled-in table.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.hpp"
#include "common/result.hpp"

namespace talvera::assets {

struct AssetResponse {
  int status = 200;
  std::string servedKey;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides the content type
};

class AssetStore {
 public:
  // origin: the page's own origin without a trailing "/", e.g. "talvera://localhost". Fails
  // when the table has no index document, which every unknown path falls back to.
  static Result<AssetStore> create(const AssetTable& table, std::string origin, std::string configuredPolicy);

  AssetResponse respond(std::string_view url) const;

  // The key served for a normalised key: itself, key + ".html", key + "/index.html", else the
  // index document. For a path that ended with "/" (a folder), only key + "/index.html", else
  // the index document.
  const AssetEntry& resolve(const std::string& key, bool namesFolder = false) const;

  const std::string& origin() const { return origin_; }

 private:
  AssetStore(const AssetTable& table, std::string origin, std::string configuredPolicy);

  const AssetTable& table_;
  std::string origin_;
  std::string configuredPolicy_;
};

// Decompresses one stored body in full.
std::string decompress(const AssetEntry& entry);

}  // namespace talvera::assets
