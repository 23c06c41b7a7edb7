// The texts a call's result reaches the page as: always valid UTF-8, whatever bytes the host
// was handed (a server's manifest, a library's error message).
#include "bridge/reply_text.hpp"

#include <gtest/gtest.h>

#include "common/utf8_text.hpp"

namespace talvera::bridge {
namespace {

// U+FFFD, the replacement character, in its three UTF-8 bytes.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(ReplyErrorText, IllFormedBytesBecomeReplacementCharacters) {
  // How many replacements appear depends on where a sequence breaks. E9 opens a three-byte
  // sequence, but a quote follows, so one replacement stands for E9 and the quote is kept. ED A0
  // 80 would encode a surrogate, which UTF-8 forbids, and each of its three bytes is replaced.
  // Well-formed text passes unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"parse error; last read: '\"caf\xE9'", std::string("parse error; last read: '\"caf") + kReplacement + "'"},
      {"\xFF\xFE", std::string(kReplacement) + kReplacement},
      {"\xC3", kReplacement},
      {"\xED\xA0\x80", std::string(kReplacement) + kReplacement + kReplacement},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"", ""},
  };
  for (const auto& [message, text] : cases) {
    EXPECT_EQ(replyErrorText(message), text) << message;
    EXPECT_TRUE(isValidUtf8(replyErrorText(message))) << message;
  }
}

TEST(ReplyErrorJson, CarriesTheCauseAndTheMessageInValidUtf8) {
  // The second case gives no cause and must be reported as "failed". The third holds quotes and a
  // line break, which have to survive JSON escaping.
  const struct {
    Error error;
    const char* cause;
    std::string message;
  } cases[] = {
      {fail(ErrorCause::HostBusy, "too many commands wait"), "host-busy", "too many commands wait"},
      {fail("caf\xE9"), "failed", std::string("caf") + kReplacement},
      {fail(ErrorCause::Refused, "\"quoted\"\n"), "refused", "\"quoted\"\n"},
  };
  for (const auto& [error, cause, message] : cases) {
    const std::string text = replyErrorJson(error);
    EXPECT_TRUE(isValidUtf8(text)) << text;
    // Parsing the reply back compares its meaning, so the test does not depend on key order or on
    // the way characters are escaped.
    const Json read = Json::parse(text);
    EXPECT_EQ(read["cause"], cause) << text;
    EXPECT_EQ(read["message"], message) << text;
  }
}

TEST(ReplyJson, IsJsonTextInValidUtf8) {
  EXPECT_EQ(replyJson(nullptr), "null");
  // The text is compact and its keys come out sorted: "rid" is given first but written after
  // "body".
  EXPECT_EQ(replyJson(Json{{"rid", 3}, {"body", "caf\xC3\xA9"}}), "{\"body\":\"caf\xC3\xA9\",\"rid\":3}");
  // A string holding bytes that are not UTF-8 is sent with replacements, not refused.
  const std::string text = replyJson(Json{{"body", "caf\xE9"}});
  EXPECT_EQ(text, std::string("{\"body\":\"caf") + kReplacement + "\"}");
  EXPECT_EQ(Json::parse(text)["body"], std::string("caf") + kReplacement);
}

// Ties the two functions together: a text is valid exactly when replacement leaves it unchanged.
// The invalid samples cover overlong forms (C0 80, E0 9F BF), a code point above U+10FFFF (F4 90
// 80 80) and a sequence cut short (C3).
TEST(Utf8Text, ValidityMatchesReplacement) {
  for (const std::string bytes : {"", "abc", "caf\xC3\xA9", "\xC0\x80", "\xF4\x90\x80\x80", "\xE0\x9F\xBF", "a\xC3"}) {
    EXPECT_EQ(isValidUtf8(bytes), replaceInvalidUtf8(bytes) == bytes) << bytes;
  }
}

}  // namespace
}  // namespace talvera::bridge
