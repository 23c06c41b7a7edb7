#pragma once
// Everything the update service is configured with. The shipped build fills it from build
// settings (builtInUpdaterSettings); tests fill it with their own server, key and folders.
#include <filesystem>
#include <string>
#include <vector>

#include "updater/https_get.hpp"
#include "updater/installer_command.hpp"

namespace talvera::updater {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // URL templates, tried in order
  // The build's update address was not configured: a check finds nothing and sends nothing.
  bool updatesOff = false;
  std::string publicKey;               // Base64 of a minisign public-key file
  std::string currentVersion;
  std::string productName = "Talvera";
  std::string os;             // "windows", "linux", ...
  std::string arch;           // "x86_64", ...
  std::string installerKind;  // "nsis", "msi", ... or "unknown"
  InstallMode installMode = InstallMode::Passive;
  std::vector<std::string> installerArguments;  // extra arguments for the installer
  std::vector<std::string> programArguments;    // this process's arguments, program name excluded
  std::string userAgent;
  std::string caFile;               // certificate authorities to trust; empty means the system's
  std::filesystem::path tempFolder;  // where installer folders go; empty means the system's
  std::string linuxOpener = "xdg-open";  // the desktop's "open" command on Linux
  NetworkLimits limits;

  std::string target() const { return os + "-" + arch; }
};

// The settings compiled into this build, with the arguments the process was started with. An
// empty update address, or one under the reserved domain "invalid" (the shipped default), turns
// updates off.
UpdaterSettings builtInUpdaterSettings(std::vector<std::string> programArguments);

}  // namespace talvera::updater
