/*
 * Starts a program through posix_spawn with this process's environment; restarting the program
 * itself uses the same path with its own file.
 */
#include <spawn.h>

#include <cstring>

#include "process/relaunch.hpp"

extern char** environ;

namespace talvera::process {

Status startExecutable(const std::string& executable, const std::vector<std::string>& argv) {
  std::vector<std::string> words = argv;
  // The started program still gets an argv[0].
  if (words.empty()) words.push_back(executable);
  std::vector<char*> pointers;
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);

  pid_t child = 0;
  // posix_spawn returns the error number directly instead of setting errno.
  const int error = ::posix_spawn(&child, executable.c_str(), nullptr, nullptr, pointers.data(), environ);
  if (error != 0) return fail("could not start " + executable + ": " + std::strerror(error));
  return Done{};
}

Status startOwnExecutable(const std::vector<std::string>& argv) {
  // The running program's own file, whatever the current folder or PATH say.
  return startExecutable("/proc/self/exe", argv);
}

}  // namespace talvera::process
