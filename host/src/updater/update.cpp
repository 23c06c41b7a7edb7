/*
 * Builds the record that tells the page of an update, and matches a verified download to the
 * update it belongs to.
 */
#include "updater/update.hpp"

namespace talvera::updater {

nlohmann::json updateFoundRecord(const Update& update, std::uint32_t rid) {
  const auto& manifest = update.manifest;
  return {
      {"rid", rid},
      {"currentVersion", update.currentVersion},
      {"version", manifest.version.text()},
      {"date", manifest.pubDate ? nlohmann::json(manifest.pubDate->text()) : nlohmann::json(nullptr)},
      {"body", manifest.notes ? nlohmann::json(*manifest.notes) : nlohmann::json(nullptr)},
  };
}

// Compares version texts, so a difference in build metadata alone also separates them.
bool belongsTo(const VerifiedDownload& download, const Update& update) {
  return download.signature == update.installer.signature && download.version == update.manifest.version.text();
}

}  // namespace talvera::updater
