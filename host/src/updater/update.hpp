#pragma once
// An update found by a check, as the host holds it under a resource id.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "updater/installer_command.hpp"
#include "updater/manifest.hpp"
#include "updater/update_folder.hpp"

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

// The "update found" record the page receives: only the fields it reads, never the manifest's
// other members.
nlohmann::json updateFoundRecord(const Update& update, std::uint32_t rid);

// A downloaded file that passed the signature check: the only form in which a download can be
// installed, and only under the update it was fetched for (the same signature and version). It
// lies in its own private folder, removed when the download is let go.
struct VerifiedDownload {
  std::shared_ptr<UpdateFolder> folder;
  std::filesystem::path file;
  std::string signature;  // the manifest's signature text it was verified with
  std::string version;    // the release version it was signed as
};

// Whether `download` was fetched and verified for `update`.
bool belongsTo(const VerifiedDownload& download, const Update& update);

}  // namespace talvera::updater
