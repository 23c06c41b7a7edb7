/*
 * Looks up bodies and document hashes by binary search, so both spans must be sorted by key; a
 * miss gives a null pointer or an empty span.
 */
#include "assets/asset_table.hpp"

#include <algorithm>

namespace talvera::assets {

const AssetEntry* AssetTable::find(std::string_view key) const {
  const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const AssetEntry& entry, std::string_view k) { return entry.key < k; });
  // The search stops at the first key not below the wanted one, so equality still has to be
  // tested.
  return it != entries.end() && it->key == key ? &*it : nullptr;
}

std::span<const std::string_view> AssetTable::documentHashes(std::string_view key) const {
  const auto it = std::lower_bound(documents.begin(), documents.end(), key,
                                   [](const DocumentHashes& doc, std::string_view k) { return doc.key < k; });
  return it != documents.end() && it->key == key ? it->hashes : std::span<const std::string_view>{};
}

}  // namespace talvera::assets
