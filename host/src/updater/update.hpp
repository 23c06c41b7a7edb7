#pragma once
// An update found by a check, as the host holds it under a resource id.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "updater/installer_command.hpp"
#include "updater/manifest.hpp"

namespace talvera::updater {

struct Update {
  std::string currentVersion;
  Manifest manifest;
  InstallerEntry installer;
  std::string target;            // the platform the installer was chosen for
  bool allowDowngrades = false;  // the check offered a release that is not newer
  std::vector<std::string> programArguments;
  InstallMode installMode = InstallMode::Passive;
  std::vector<std::string> installerArguments;
  bool relaunchAfterInstall = true;
};

// The "update found" record the page receives.
nlohmann::json updateFoundRecord(const Update& update, std::uint32_t rid);

// Bytes that passed the signature check: the only form in which a download can be installed,
// and only under the update they were fetched for (the same signature and version).
struct VerifiedDownload {
  std::vector<std::uint8_t> bytes;
  std::string signature;  // the manifest's signature text they were verified with
  std::string version;    // the release version they were signed as
};

// Whether `download` was fetched and verified for `update`.
bool belongsTo(const VerifiedDownload& download, const Update& update);

}  // namespace talvera::updater
