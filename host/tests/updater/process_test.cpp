/*
 * Checks that a restart request reaches the lifecycle object once, that an operation the service
 * does not know leaves it alone, and that a program can be started with an unchanged argument
 * list. The service tests go through callProcess with a counting lifecycle, while the relaunch
 * tests start real paths and look at the outcome.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "process/process_service.hpp"
#include "process/relaunch.hpp"
#include "test_support.hpp"

namespace talvera::process {
namespace {

class RecordingLifecycle : public Lifecycle {
 public:
  void requestRestart() override { ++restarts; }
  int restarts = 0;
};

Result<bridge::Json> callProcess(ProcessService& service, std::string_view operation) {
  bridge::ResourceTable resources;
  // The argument object is empty and the packet sink drops what it gets, as neither operation
  // tested here needs arguments or a channel.
  bridge::CallContext context(bridge::Json::object(), resources, [](bridge::ChannelPacket) {});
  return service.call(operation, context);
}

TEST(ProcessServiceTest, RestartAsksTheShellOnce) {
  RecordingLifecycle lifecycle;
  ProcessService service(lifecycle);
  EXPECT_TRUE(callProcess(service, "restart"));
  EXPECT_EQ(lifecycle.restarts, 1);
}

TEST(ProcessServiceTest, ExitIsNotAnOperation) {
  RecordingLifecycle lifecycle;
  ProcessService service(lifecycle);
  EXPECT_FALSE(callProcess(service, "exit"));
  EXPECT_EQ(lifecycle.restarts, 0);
}

// The started program receives the arguments exactly, one by one, without a shell in between.
TEST(RelaunchTest, StartsTheProgramWithTheSameArguments) {
  updater::test::TempFolder folder;
  const auto record = folder.path() / "argv.txt";
  // With sh -c, the word after the script becomes $0, here the output path, and the later words
  // become "$@". printf repeats its format for each of them, so the empty word shows up as the
  // second '|' of "||".
  const std::vector<std::string> argv = {"sh", "-c", "printf '%s|' \"$@\" > \"$0\"", record.string(),
                                         "two words", "", "$HOME;rm -rf x", "\"quoted\""};
  ASSERT_TRUE(startExecutable("/bin/sh", argv));
  const std::string expected = "two words||$HOME;rm -rf x|\"quoted\"|";
  std::string written;
  // Waits at most 200 times 10 ms, about 2 seconds. Comparing the content, not just the file's
  // existence, rides out a file that is created but not yet filled.
  for (int i = 0; i < 200 && written != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::filesystem::exists(record)) written = updater::test::readFile(record);
  }
  EXPECT_EQ(written, expected);
}

// Linux adds " (deleted)" to the target of /proc/self/exe once the running file is unlinked. Only
// an ending is cut off: the third path has the same text inside a folder name and stays whole.
TEST(RelaunchTest, RestartsTheInstalledFileNotTheRemovedOne) {
  EXPECT_EQ(installedExecutablePath("/usr/bin/talvera (deleted)"), "/usr/bin/talvera");
  EXPECT_EQ(installedExecutablePath("/usr/bin/talvera"), "/usr/bin/talvera");
  EXPECT_EQ(installedExecutablePath("/opt/my (deleted) app/talvera"), "/opt/my (deleted) app/talvera");
}

TEST(RelaunchTest, AMissingProgramFailsWithTheSystemError) {
  const auto started = startExecutable("/nonexistent/talvera", {"talvera"});
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().find("No such file or directory"), std::string::npos) << started.error();
}

}  // namespace
}  // namespace talvera::process
