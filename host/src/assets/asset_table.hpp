#pragma once
// The compiled-in page assets: Brotli-compressed bodies by path key, and the script hashes
// computed when the table was built.
#include <cstddef>
#include <span>
#include <string_view>

namespace talvera::assets {

struct AssetEntry {
  std::string_view key;           // "/index.html", "/_kesto/x.js"
  const unsigned char* data;      // Brotli stream
  std::size_t compressedSize;
  std::size_t originalSize;
};

// Hash sources of the non-empty inline scripts of one HTML document, in document order.
struct DocumentHashes {
  std::string_view key;
  std::span<const std::string_view> hashes;
};

struct AssetTable {
  std::span<const AssetEntry> entries;            // sorted by key
  std::span<const std::string_view> scriptHashes;  // one per script file, "'sha256-…'"
  std::span<const DocumentHashes> documents;       // sorted by key

  const AssetEntry* find(std::string_view key) const;
  std::span<const std::string_view> documentHashes(std::string_view key) const;
};

// The table generated from the page build.
const AssetTable& compiledAssetTable();

}  // namespace talvera::assets
