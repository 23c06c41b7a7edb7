#pragma once
// Starts a program the way the operating system's "open" action does. The implementations live
// under platform/ (posix, windows).
#include <chrono>
#include <string>

#include "common/result.hpp"
#include "updater/installer_command.hpp"

namespace talvera::updater {

// Windows: the shell's "open" verb with the arguments joined by single spaces and a shown window.
// Linux: `linuxOpener` (the desktop's open command, such as xdg-open) started without a shell and
// given the file alone: the desktop's handler takes no installer arguments. Its exit status is
// read: ending with another status than 0 is a failure; still running after `patience`, it is
// running the installer. Fails with the system's error text when the start fails.
Status openWithSystem(const InstallerCommand& command, const std::string& linuxOpener,
                      std::chrono::milliseconds patience = std::chrono::seconds(10));

}  // namespace talvera::updater
