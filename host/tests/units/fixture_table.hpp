/*
 * Turns plain strings into an AssetTable whose entries look into storage owned by the same object.
 * The constructor first fills the owning vectors, then takes pointers and views into them, and
 * last assembles the table that table() hands out by reference. The fixture must therefore stay
 * alive, and in place, for as long as the table is used.
 */
#pragma once
// A small asset table built in memory for tests, compressed like the real one.
#include <brotli/encode.h>

#include <map>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"

namespace talvera::testing {

class FixtureTable {
 public:
  FixtureTable(std::map<std::string, std::string> files, std::vector<std::string> scriptHashes,
               std::map<std::string, std::vector<std::string>> documentHashes)
      : scriptHashes_(std::move(scriptHashes)) {
    // A map iterates in key order, so entries end up sorted by key however the test lists them.
    for (auto& [key, raw] : files) {
      keys_.push_back(key);
      blobs_.push_back(compress(raw));
      sizes_.push_back(raw.size());
    }
    // A separate loop, because pushing to a vector can move its strings, and a short string keeps
    // its characters inside itself. Pointers taken in the loop above could be left dangling.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      const auto& blob = blobs_[i];
      entries_.push_back({keys_[i], reinterpret_cast<const unsigned char*>(blob.data()), blob.size(), sizes_[i]});
    }
    // Views the member, not the constructor's parameter, which was moved from and dies with the
    // call.
    for (const auto& hash : scriptHashes_) scriptViews_.push_back(hash);
    for (auto& [key, hashes] : documentHashes) {
      documentKeys_.push_back(key);
      documentHashes_.push_back(hashes);
    }
    for (std::size_t i = 0; i < documentKeys_.size(); ++i) {
      auto& views = documentViews_.emplace_back();
      for (const auto& hash : documentHashes_[i]) views.push_back(hash);
    }
    // Waits until all view lists are in place, for the same reason as the entries above.
    for (std::size_t i = 0; i < documentKeys_.size(); ++i) documents_.push_back({documentKeys_[i], documentViews_[i]});
    table_ = assets::AssetTable{entries_, scriptViews_, documents_};
  }
  // A copy's views would still point into the original's strings. Deleting the copy operations
  // also keeps the compiler from adding moves.
  FixtureTable(const FixtureTable&) = delete;
  FixtureTable& operator=(const FixtureTable&) = delete;

  const assets::AssetTable& table() const { return table_; }

 private:
  static std::string compress(const std::string& raw) {
    std::string out(BrotliEncoderMaxCompressedSize(raw.size()) + 16, '\0');
    // Passed in as the room available and overwritten with the bytes written, to which the buffer
    // is then cut.
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                          reinterpret_cast<const std::uint8_t*>(raw.data()), &size,
                          reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(size);
    return out;
  }

  std::vector<std::string> keys_;
  std::vector<std::string> blobs_;
  std::vector<std::size_t> sizes_;
  std::vector<assets::AssetEntry> entries_;
  std::vector<std::string> scriptHashes_;
  std::vector<std::string_view> scriptViews_;
  std::vector<std::string> documentKeys_;
  std::vector<std::vector<std::string>> documentHashes_;
  std::vector<std::vector<std::string_view>> documentViews_;
  std::vector<assets::DocumentHashes> documents_;
  assets::AssetTable table_;
};

}  // namespace talvera::testing
