/*
 * Gathers the start-up settings, words the launch messages and maps the event loop's exit code to
 * the process's own. The environment and the relaunch are passed in as functions, so the caller
 * decides what they reach.
 */
#include "app/startup.hpp"

#include <cstdlib>

#include "app/profile_directory.hpp"
#include "process/lifecycle.hpp"

namespace talvera::app {

// A variable set to an empty text gives an empty string, not nothing. The value is copied because
// getenv's storage can change later.
std::optional<std::string> processEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

Result<Startup> readStartup(std::vector<std::string> commandLine, const EnvironmentReader& environment) {
  Startup startup;
  startup.config = appConfig();
  // Without the check, begin() + 1 on an empty list would be undefined. The copy must come before
  // commandLine is moved from below.
  if (!commandLine.empty()) startup.arguments.assign(commandLine.begin() + 1, commandLine.end());
  startup.commandLine = std::move(commandLine);
  const auto profile =
      profileDirectory(startup.config.identifier, environment("XDG_DATA_HOME"), environment("HOME"));
  if (!profile) return fail("no user data directory (HOME is not set)");
  startup.profile = *profile;
  return startup;
}

std::string startFailureText(std::string_view cause) {
  return "erreur au lancement de Talvera: " + std::string(cause);
}

std::string alreadyRunningText(const std::filesystem::path& profile) {
  return "Talvera est déjà ouvert sur ce profil (" + profile.string() + ") : sa fenêtre est ramenée au premier plan.";
}

int exitStatusAfterWindow(int loopExitCode, const std::function<Status()>& relaunch, std::ostream& log) {
  if (loopExitCode != process::kRestartExitCode) return loopExitCode;
  const auto started = relaunch();
  if (!started) {
    log << "Talvera: relaunch failed: " << started.error() << '\n';
    // Status 1 tells the caller that no new program took over.
    return 1;
  }
  return 0;
}

}  // namespace talvera::app
