// Command names, origins and the profile folder.
#include <gtest/gtest.h>

#include "app/profile_directory.hpp"
#include "bridge/command_name.hpp"
#include "bridge/url_origin.hpp"

namespace talvera {
namespace {

TEST(CommandName, SplitsServiceAndOperation) {
  const auto name = bridge::parseCommandName("plugin:updater|download_and_install");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->service, "updater");
  EXPECT_EQ(name->operation, "download_and_install");
  for (const char* bad : {"", "plugin:", "plugin:updater", "plugin:|check", "plugin:updater|", "updater|check"}) {
    EXPECT_FALSE(bridge::parseCommandName(bad)) << bad;
  }
}

TEST(UrlOrigin, SchemeAndAuthorityOnly) {
  EXPECT_EQ(bridge::urlOrigin("talvera://localhost/index.html?x#y"), "talvera://localhost");
  EXPECT_EQ(bridge::urlOrigin("talvera://localhost"), "talvera://localhost");
  EXPECT_EQ(bridge::urlOrigin("http://127.0.0.1:8790/a"), "http://127.0.0.1:8790");
  EXPECT_EQ(bridge::urlOrigin("HTTP://User@Example.org/a"), "http://example.org");
  EXPECT_EQ(bridge::urlOrigin("about:blank"), "");
  EXPECT_EQ(bridge::urlOrigin("talvera:///x"), "");
}

TEST(ProfileDirectory, FollowsTheXdgDataFolderAndKeepsTheIdentifier) {
  using app::profileDirectory;
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", "/data", "/home/u"), "/data/fr.solvik.talvera");
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", std::nullopt, "/home/u"), "/home/u/.local/share/fr.solvik.talvera");
  // A relative XDG_DATA_HOME is ignored.
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", "data", "/home/u"), "/home/u/.local/share/fr.solvik.talvera");
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace talvera
