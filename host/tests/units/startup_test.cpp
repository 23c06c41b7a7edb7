/*
 * Follows the program's start and end without opening a window. Reading the start-up takes the
 * command line and an environment reader and yields the arguments, configuration and profile
 * folder, or an error that is turned into the text shown to the user. At the other end, the window
 * loop's exit code decides the process status and whether a relaunch is tried.
 */
#include "app/startup.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "process/lifecycle.hpp"
#include "environment_of.hpp"

namespace talvera::app {
namespace {

TEST(Startup, KeepsTheCommandLineAndFindsTheProfile) {
  const auto startup =
      readStartup({"/usr/bin/talvera", "--flag", "x"}, environmentOf({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}}));
  ASSERT_TRUE(startup);
  EXPECT_EQ(startup.value().commandLine, (std::vector<std::string>{"/usr/bin/talvera", "--flag", "x"}));
  // The command line keeps the program's own path, while the arguments leave it out.
  EXPECT_EQ(startup.value().arguments, (std::vector<std::string>{"--flag", "x"}));
  EXPECT_EQ(startup.value().profile, "/d/fr.solvik.talvera");
  EXPECT_EQ(startup.value().config.identifier, "fr.solvik.talvera");

  EXPECT_EQ(readStartup({"talvera"}, environmentOf({{"HOME", "/home/u"}})).value().profile,
            "/home/u/.local/share/fr.solvik.talvera");
}

TEST(Startup, WithoutAHomeTheProgramCannotStart) {
  // A relative HOME is treated like a missing one, so both environments give the same message.
  for (const auto& environment : {environmentOf({}), environmentOf({{"HOME", "relative"}})}) {
    const auto startup = readStartup({"talvera"}, environment);
    // Asserted because the next statement reads the error, which exists only after a failed start.
    ASSERT_FALSE(startup);
    EXPECT_EQ(startFailureText(startup.error()),
              "erreur au lancement de Talvera: no user data directory (HOME is not set)");
  }
}

TEST(Startup, OnlyARestartRequestStartsTheProgramAgain) {
  struct Case {
    int loopExitCode;
    bool relaunchWorks;
    int status;
    int relaunches;
    std::string log;
  };
  // An ordinary exit code passes through unchanged, as 3 does. The restart code never becomes the
  // status: it turns into 0 when the relaunch works, and into 1 with a line in the log when it
  // fails.
  const Case cases[] = {
      {0, true, 0, 0, ""},
      {3, true, 3, 0, ""},
      {process::kRestartExitCode, true, 0, 1, ""},
      {process::kRestartExitCode, false, 1, 1, "Talvera: relaunch failed: no such file\n"},
  };
  for (const auto& c : cases) {
    int relaunches = 0;
    std::ostringstream log;
    const int status = exitStatusAfterWindow(
        c.loopExitCode,
        [&]() -> Status {
          // Counted before the outcome is known, so the last case's count of 1 shows that a failed
          // relaunch is not tried again.
          ++relaunches;
          if (c.relaunchWorks) return Done{};
          return fail("no such file");
        },
        log);
    EXPECT_EQ(status, c.status) << c.loopExitCode;
    EXPECT_EQ(relaunches, c.relaunches) << c.loopExitCode;
    EXPECT_EQ(log.str(), c.log) << c.loopExitCode;
  }
}

}  // namespace
}  // namespace talvera::app
