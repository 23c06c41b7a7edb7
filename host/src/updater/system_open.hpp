#pragma once
// Starts a program the way the operating system's "open" action does. The only platform code
// of the update service.
#include <string>

#include "common/result.hpp"
#include "updater/installer_command.hpp"

namespace talvera::updater {

// Windows: the shell's "open" verb with the arguments joined by single spaces and a shown window.
// Linux: `linuxOpener` (the desktop's open command, such as xdg-open) started without a shell and
// given the file alone: the desktop's handler takes no installer arguments. Fails with the
// system's error text when the start fails.
Status openWithSystem(const InstallerCommand& command, const std::string& linuxOpener);

}  // namespace talvera::updater
