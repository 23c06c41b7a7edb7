#include "process/relaunch.hpp"

namespace talvera::process {

// The Windows build does not relaunch yet: it needs GetModuleFileNameW and CreateProcessW with a
// command line written by the Windows quoting rule. Until then the call fails cleanly.
Status startExecutable(const std::string& executable, const std::vector<std::string>& /*argv*/) {
  return fail("starting " + executable + " is not available in this build");
}

Status startOwnExecutable(const std::vector<std::string>& argv) { return startExecutable("this program", argv); }

}  // namespace talvera::process
