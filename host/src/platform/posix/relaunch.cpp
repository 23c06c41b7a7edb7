// Starting a program again on POSIX systems: posix_spawn of the program's own file.
#include <spawn.h>

#include <cstring>
#include <filesystem>

#include "process/relaunch.hpp"

extern char** environ;

namespace talvera::process {

Status startExecutable(const std::string& executable, const std::vector<std::string>& argv) {
  std::vector<std::string> words = argv;
  if (words.empty()) words.push_back(executable);
  std::vector<char*> pointers;
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);

  pid_t child = 0;
  const int error = ::posix_spawn(&child, executable.c_str(), nullptr, nullptr, pointers.data(), environ);
  if (error != 0) return fail("could not start " + executable + ": " + std::strerror(error));
  return Done{};
}

std::string installedExecutablePath(std::string_view procSelfExeTarget) {
  constexpr std::string_view deleted = " (deleted)";
  if (procSelfExeTarget.ends_with(deleted)) procSelfExeTarget.remove_suffix(deleted.size());
  return std::string(procSelfExeTarget);
}

Status startOwnExecutable(const std::vector<std::string>& argv) {
  // The program's own file, whatever the current folder or PATH say; after an update in place,
  // the new file at the same path rather than the running, removed one.
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return startExecutable("/proc/self/exe", argv);
  return startExecutable(installedExecutablePath(target.string()), argv);
}

}  // namespace talvera::process
