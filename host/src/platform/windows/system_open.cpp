#include "updater/system_open.hpp"

namespace talvera::updater {

// The Windows build does not start installers yet: it needs ShellExecuteExW with the "open" verb,
// the installer path as lpFile, joinArguments(command.arguments) as lpParameters and SW_SHOW.
// Until then the command fails cleanly and the running program is left untouched.
Status openWithSystem(const InstallerCommand& command, const std::string& /*linuxOpener*/,
                      std::chrono::milliseconds /*patience*/) {
  return fail("starting the installer " + command.program + " is not available in this build");
}

}  // namespace talvera::updater
