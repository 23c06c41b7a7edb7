/*
 * Checks how a request URL is turned into an asset key, and how percent escapes are turned into
 * UTF-8 text. The key cases are rows of URL and expected key, run one by one through requestKey
 * with the same origin. The decoding cases call percentDecode directly, because its rules for
 * broken input are finer than the keys can show.
 */
#include "assets/request_path.hpp"

#include <gtest/gtest.h>

namespace talvera::assets {
namespace {

constexpr const char* kOrigin = "talvera://localhost/";

struct KeyCase {
  const char* url;
  const char* key;
  // GoogleTest finds this function by the argument's type and prints the URL in place of the
  // struct's raw bytes.
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.url; }
};

class RequestKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RequestKey, NormalisesTheRequestedPath) {
  EXPECT_EQ(requestKey(GetParam().url, kOrigin), GetParam().key) << GetParam().url;
}

// Query and fragment are dropped before the path is read, so "/#/dossier" leaves an empty path and
// gives the index page. Dot segments are kept, not resolved: "/_kesto/../index.html" keeps its
// ".." followed by a doubled slash, so it cannot turn into "/index.html". Encoded dots and slashes
// end up like plain ones.
INSTANTIATE_TEST_SUITE_P(
    Paths, RequestKey,
    ::testing::Values(KeyCase{"talvera://localhost", "/index.html"},  // bare origin: not even the "/"
                      KeyCase{"talvera://localhost/", "/index.html"},
                      KeyCase{"talvera://localhost/index.html", "/index.html"},
                      KeyCase{"talvera://localhost/_kesto/a.js?v=3#top", "/_kesto/a.js"},
                      KeyCase{"talvera://localhost/#/dossier", "/index.html"},
                      KeyCase{"talvera://localhost/dossiers/", "/dossiers"},
                      KeyCase{"talvera://localhost/ind%65x.html", "/index.html"},
                      KeyCase{"talvera://localhost/a%2Fb", "/a/b"},
                      KeyCase{"talvera://localhost/a//b", "/a/b"},
                      KeyCase{"talvera://localhost/./index.html", "/.//index.html"},
                      KeyCase{"talvera://localhost/_kesto/../index.html", "/_kesto/..//index.html"},
                      KeyCase{"talvera://localhost/%2e%2e/secret", "/..//secret"},
                      KeyCase{"https://example.org/index.html", "/index.html"},
                      KeyCase{"talvera://localhostevil/x.js", "/index.html"}));

TEST(PercentDecode, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(percentDecode("caf%C3%A9"), "café");
  EXPECT_EQ(percentDecode("%FF"), "\xEF\xBF\xBD");
  // A truncated two-byte sequence followed by ASCII: one replacement, the ASCII kept.
  EXPECT_EQ(percentDecode("%C3a"), "\xEF\xBF\xBD" "a");
  // An encoded surrogate (ED A0 80) is three maximal subparts: three replacements.
  EXPECT_EQ(percentDecode("%ED%A0%80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // A four-byte sequence cut short is one replacement.
  EXPECT_EQ(percentDecode("%F0%9F%98"), "\xEF\xBF\xBD");
  EXPECT_EQ(percentDecode("%F0%9F%98%80"), "\xF0\x9F\x98\x80");
}

// A percent sign without two hexadecimal digits after it is ordinary text, not an error.
TEST(PercentDecode, MalformedEscapesStayAsTyped) {
  EXPECT_EQ(percentDecode("100%"), "100%");
  EXPECT_EQ(percentDecode("%4"), "%4");
  EXPECT_EQ(percentDecode("%zz"), "%zz");
}

}  // namespace
}  // namespace talvera::assets
