#pragma once
// What the program needs before it opens a window, read from its command line and environment,
// and how it ends once the window has closed. Nothing here needs a display.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.hpp"
#include "common/result.hpp"

namespace talvera::app {

// The value of an environment variable, nothing when it is unset.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

struct Startup {
  AppConfig config;
  // As main received them (the program first): a relaunch starts the program with them again.
  std::vector<std::string> commandLine;
  // The arguments after the program, handed to the update service.
  std::vector<std::string> arguments;
  // Where the web view keeps the page's storage; one running program per profile.
  std::filesystem::path profile;
};

// The start-up settings, or the cause the program cannot start for.
Result<Startup> readStartup(std::vector<std::string> commandLine, const EnvironmentReader& environment);

// The line written when the program cannot start.
std::string startFailureText(std::string_view cause);

// The line a second launch on a profile in use writes before it ends.
std::string alreadyRunningText(const std::filesystem::path& profile);

// The process's exit status once the window has closed and the loop ended with loopExitCode: a
// restart request starts the program again (relaunch) and ends this one with 0.
int exitStatusAfterWindow(int loopExitCode, const std::function<Status()>& relaunch, std::ostream& log);

}  // namespace talvera::app
