#pragma once
// Starting the program again after the main loop has ended with the restart code.
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace talvera::process {

// Starts `executable` with `argv` (argv[0] first) and this process's environment, without a shell.
Status startExecutable(const std::string& executable, const std::vector<std::string>& argv);

// The file to start again, from the target of /proc/self/exe: when an update replaced the
// program's file, the link names the old, removed file with " (deleted)" after it, and the
// new program lives at the same path without that mark.
std::string installedExecutablePath(std::string_view procSelfExeTarget);

// Starts this program's own executable file again with the arguments it was started with
// (argv[0] first, as main received them).
Status startOwnExecutable(const std::vector<std::string>& argv);

}  // namespace talvera::process
