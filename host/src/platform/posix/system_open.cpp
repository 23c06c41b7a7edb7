// The desktop's "open" command on POSIX systems, started without a shell; its exit status
// says whether it found a program for the file.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "updater/system_open.hpp"

extern char** environ;

namespace talvera::updater {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

std::string endText(const std::string& opener, int status) {
  const std::string start = "the installer could not be opened: " + opener;
  if (WIFSIGNALED(status)) return start + " ended by signal " + std::to_string(WTERMSIG(status));
  return start + " ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

Status openWithSystem(const InstallerCommand& command, const std::string& linuxOpener,
                      std::chrono::milliseconds patience) {
  std::vector<std::string> words{linuxOpener, command.program};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int error = ::posix_spawnp(&child, linuxOpener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return fail("could not start " + linuxOpener + ": " + std::strerror(error));

  // The opener hands the file to its program and ends; a non-zero status means nothing opened
  // it. One still running after `patience` is running the program itself: that is a start.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Done{};
      return fail(endText(linuxOpener, status));
    }
    if (ended < 0 && errno != EINTR) return fail("could not follow " + linuxOpener + ": " + std::strerror(errno));
    if (std::chrono::steady_clock::now() >= deadline) return Done{};
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace talvera::updater
