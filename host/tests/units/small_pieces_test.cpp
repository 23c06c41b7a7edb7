// Command names, origins and the profile folder.
#include <gtest/gtest.h>

#include "app/navigation_policy.hpp"
#include "app/profile_directory.hpp"
#include "bridge/bridge_message.hpp"
#include "bridge/command_name.hpp"
#include "bridge/url_origin.hpp"
#include "common/json_depth.hpp"

namespace talvera {
namespace {

TEST(CommandName, SplitsServiceAndOperation) {
  const auto name = bridge::parseCommandName("plugin:updater|download_and_install");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->service, "updater");
  EXPECT_EQ(name->operation, "download_and_install");
  // The "plugin:" prefix, the bar and a non-empty name on either side of it are all required;
  // leaving out any one gives no name.
  for (const char* bad : {"", "plugin:", "plugin:updater", "plugin:|check", "plugin:updater|", "updater|check"}) {
    EXPECT_FALSE(bridge::parseCommandName(bad)) << bad;
  }
}

TEST(UrlOrigin, SchemeAndAuthorityOnly) {
  EXPECT_EQ(bridge::urlOrigin("talvera://localhost/index.html?x#y"), "talvera://localhost");
  EXPECT_EQ(bridge::urlOrigin("talvera://localhost"), "talvera://localhost");
  EXPECT_EQ(bridge::urlOrigin("http://127.0.0.1:8790/a"), "http://127.0.0.1:8790");
  // Scheme and host are lowered and the user part is dropped, so that equal origins compare equal
  // as text. A port, as in the line above, is kept.
  EXPECT_EQ(bridge::urlOrigin("HTTP://User@Example.org/a"), "http://example.org");
  EXPECT_EQ(bridge::urlOrigin("about:blank"), "");
  EXPECT_EQ(bridge::urlOrigin("talvera:///x"), "");
}

// The web view only ever shows the page's own documents; its object links (downloads) and the
// empty document are the page's too.
TEST(NavigationPolicy, OnlyThePagesOwnAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"talvera://localhost/index.html", true},
      {"talvera://localhost/", true},
      {"TALVERA://LOCALHOST/index.html#x", true},
      {"blob:talvera://localhost/5f0c-11", true},
      {"about:blank", true},
      {"https://evil.example/", false},
      {"http://127.0.0.1:8790/index.html", false},
      {"talvera://evil/index.html", false},
      {"talvera://localhost.evil.example/", false},
      {"talvera://localhost:80/", false},
      {"talvera://localhost@evil.example/", false},
      {"blob:https://evil.example/1", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"about:srcdoc", false},
      {"", false},
  };
  for (const auto& [uri, allowed] : cases) EXPECT_EQ(app::isAllowedNavigation(uri), allowed) << uri;
}

TEST(BridgeMessage, ReadsCommandAndArgumentsAndNeverThrows) {
  auto message = bridge::readBridgeMessage(R"({"command":"plugin:updater|check","args":{"timeout":5}})");
  EXPECT_EQ(message.command, "plugin:updater|check");
  EXPECT_EQ(message.args, (bridge::Json{{"timeout", 5}}));
  message = bridge::readBridgeMessage(R"({"command":"plugin:process|restart"})");
  // Missing arguments read as an empty object, so commands without any need no special case.
  EXPECT_EQ(message.args, bridge::Json::object());
  // Each of these fails differently: empty text, a message that is not an object, a command that
  // is not a string, a number too large for a double, and JSON cut short. An empty command is the
  // common sign of failure.
  for (const char* bad : {"", "[1]", "{\"command\":3}", "{\"command\":\"x\",\"args\":1e999}", "{\"command\""}) {
    EXPECT_EQ(bridge::readBridgeMessage(bad).command, "") << bad;
  }
  // Arguments that are not an object are kept as sent; the bridge refuses them.
  EXPECT_TRUE(bridge::readBridgeMessage(R"({"command":"c","args":[1]})").args.is_array());
}

// A message nested past the argument limit is refused with its reason, unparsed; one at the limit
// is read. Brackets inside strings do not count.
TEST(BridgeMessage, RefusesArgumentsNestedPastTheLimit) {
  // Builds a message whose arguments are that many arrays inside one another. The enclosing object
  // is not counted: at the limit of 32 the whole message is 33 levels deep and is still read.
  const auto nested = [](std::size_t depth) {
    return R"({"command":"plugin:resources|close","args":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  const auto atLimit = bridge::readBridgeMessage(nested(bridge::kMaxArgumentDepth));
  EXPECT_EQ(atLimit.refusal, "");
  EXPECT_EQ(atLimit.command, "plugin:resources|close");
  // One past the limit pins the boundary; the far larger depths must end in the same plain
  // refusal, with the command left empty.
  for (const std::size_t depth : {bridge::kMaxArgumentDepth + 1, std::size_t{1000}, std::size_t{100000}}) {
    const auto refused = bridge::readBridgeMessage(nested(depth));
    EXPECT_EQ(refused.refusal, "the arguments are nested deeper than 32 levels") << depth;
    EXPECT_EQ(refused.command, "") << depth;
  }
  // The object, the array under "b" and the object in it make 3. The escaped quote does not end
  // the string, so the brackets after it stay uncounted.
  EXPECT_EQ(jsonNestingDepth(R"({"a":"[[[[{{{{\"[[[","b":[{}]})"), 3u);
  EXPECT_EQ(jsonNestingDepth("3"), 0u);
  // Closing brackets without a partner do not take the depth below zero; otherwise the final brace
  // would not reach 1.
  EXPECT_EQ(jsonNestingDepth("]]]]{"), 1u);
}

TEST(ProfileDirectory, FollowsTheXdgDataFolderAndKeepsTheIdentifier) {
  using app::profileDirectory;
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", "/data", "/home/u"), "/data/fr.solvik.talvera");
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", std::nullopt, "/home/u"), "/home/u/.local/share/fr.solvik.talvera");
  // A relative XDG_DATA_HOME is ignored.
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", "data", "/home/u"), "/home/u/.local/share/fr.solvik.talvera");
  // With neither folder known there is no profile path at all, rather than a relative one.
  EXPECT_EQ(profileDirectory("fr.solvik.talvera", std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace talvera
