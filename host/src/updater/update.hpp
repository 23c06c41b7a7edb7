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
  std::vector<std::string> programArguments;
  InstallMode installMode = InstallMode::Passive;
  std::vector<std::string> installerArguments;
  bool relaunchAfterInstall = true;
};

// The "update found" record the page receives.
nlohmann::json updateFoundRecord(const Update& update, std::uint32_t rid);

// Bytes that passed the signature check: the only form in which a download can be installed.
struct VerifiedDownload {
  std::vector<std::uint8_t> bytes;
};

}  // namespace talvera::updater
