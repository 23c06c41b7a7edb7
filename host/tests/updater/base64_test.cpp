/*
 * Checks strict Base64 decoding: one table of texts with their bytes, and one of faulty texts with
 * the exact error, including the symbol's character code and its zero-based offset.
 */
#include "updater/base64.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

TEST(Base64Test, DecodesStandardPaddedText) {
  // "+/+/" uses the last two symbols of the alphabet, values 62 and 63, which pack into FB FF BF.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"TQ==", "M"}, {"TWE=", "Ma"}, {"TWFu", "Man"}, {"+/+/", "\xfb\xff\xbf"},
  };
  for (const auto& [text, bytes] : cases) {
    const auto decoded = decodeBase64(text);
    ASSERT_TRUE(decoded) << text << ": " << decoded.error();
    EXPECT_EQ(decoded.value(), bytes);
  }
}

// Symbols are checked before the length: "TWFu TWFu" has nine characters, but the space is what
// gets reported. The last symbol must leave its unused bits at zero: in "TR==" R is 17, binary
// 010001, and its low four bits belong to no byte, while Q, 010000, would be accepted.
TEST(Base64Test, SaysWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"TW!u", "Invalid symbol 33, offset 2."},
      {"TWFu TWFu", "Invalid symbol 32, offset 4."},
      {"TQ=a", "Invalid symbol 97, offset 3."},
      {"-_-_", "Invalid symbol 45, offset 0."},  // the URL-safe alphabet is not accepted
      {"TWFuT", "Invalid input length: 5"},
      {"TQ", "Invalid padding"},
      {"TWE", "Invalid padding"},
      {"T===", "Invalid input length: 4"},
      {"TR==", "Invalid last symbol 82, offset 1."},
      {"TWF=", "Invalid last symbol 70, offset 2."},
  };
  for (const auto& [text, error] : cases) {
    const auto decoded = decodeBase64(text);
    ASSERT_FALSE(decoded) << text;
    EXPECT_EQ(decoded.error(), error) << text;
  }
}

}  // namespace
}  // namespace talvera::updater
