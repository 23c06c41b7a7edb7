/*
 * Starts linuxOpener through posix_spawnp, which looks it up in PATH, with the installer's path as
 * its one argument. No shell reads the path, so spaces and quotes need no escaping.
 */
#include <spawn.h>

#include <cstring>
#include <vector>

#include "updater/system_open.hpp"

extern char** environ;

namespace talvera::updater {

Status openWithSystem(const InstallerCommand& command, const std::string& linuxOpener) {
  std::vector<std::string> words{linuxOpener, command.program};
  // argv points into words, which must stay unchanged until the spawn; the null pointer ends the
  // list.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int error = ::posix_spawnp(&child, linuxOpener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return fail("could not start " + linuxOpener + ": " + std::strerror(error));
  return Done{};
}

}  // namespace talvera::updater
