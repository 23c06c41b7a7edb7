#pragma once
// Installs a verified download: places the installer beside it in its private folder, starts it,
// and ends this process once it has started.
#include <functional>

#include "common/result.hpp"
#include "updater/installer_command.hpp"
#include "updater/update.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

// How the installer is started and how this process ends; tests replace both.
struct InstallerLauncher {
  std::function<Status(const InstallerCommand&)> start;
  std::function<void(int)> exitProcess;
};

// The operating system's "open" action, and an immediate exit that runs no other thread's
// clean-up (the installer is about to replace this program).
InstallerLauncher systemInstallerLauncher(const UpdaterSettings& settings);

// Returns only when the start failed, or when exitProcess returns (tests).
Status installUpdate(const UpdaterSettings& settings, const Update& update, const VerifiedDownload& download,
                     bool relaunch, const InstallerLauncher& launcher);

}  // namespace talvera::updater
