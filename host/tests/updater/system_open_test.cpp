#include "updater/system_open.hpp"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace talvera::updater {
namespace {

// The desktop's open command receives the installer file alone, as one word that no shell reads.
// Here the opener is a script that records the words it is given.
TEST(SystemOpenTest, OpenerGetsTheFileAlone) {
  test::TempFolder folder;
  const auto record = folder.path() / "opened.txt";
  const auto opener = folder.path() / "record.sh";
  test::writeFile(opener, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record.string() + ".tmp' && mv '" +
                              record.string() + ".tmp' '" + record.string() + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string installer = (folder.path() / "Talvera $(touch x); 1.0.3.exe").string();
  ASSERT_TRUE(openWithSystem({installer, {"/P", "/UPDATE", "a b"}}, opener.string()));

  const std::string expected = installer + "|";
  std::string written;
  for (int i = 0; i < 200 && written != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::filesystem::exists(record)) written = test::readFile(record);
  }
  EXPECT_EQ(written, expected);
}

// An opener that cannot open the file says so by its exit status; that is a failure, not a start.
TEST(SystemOpenTest, AnOpenerThatFailsIsAFailure) {
  test::TempFolder folder;
  const auto opener = folder.path() / "refuse.sh";
  test::writeFile(opener, "#!/bin/sh\nexit 4\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const auto opened = openWithSystem({(folder.path() / "x.exe").string(), {}}, opener.string());
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "the installer could not be opened: " + opener.string() + " ended with status 4");
}

TEST(SystemOpenTest, AMissingOpenerFailsWithTheSystemError) {
  const auto opened = openWithSystem({"/tmp/x.exe", {}}, "talvera-no-such-opener");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "could not start talvera-no-such-opener: No such file or directory");
}

}  // namespace
}  // namespace talvera::updater
