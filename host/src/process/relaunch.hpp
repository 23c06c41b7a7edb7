#pragma once
// Starting the program again after the main loop has ended with the restart code.
#include <string>
#include <vector>

#include "common/result.hpp"

namespace talvera::process {

// Starts `executable` with `argv` (argv[0] first) and this process's environment, without a shell.
Status startExecutable(const std::string& executable, const std::vector<std::string>& argv);

// Starts this program's own executable file again with the arguments it was started with
// (argv[0] first, as main received them).
Status startOwnExecutable(const std::vector<std::string>& argv);

}  // namespace talvera::process
