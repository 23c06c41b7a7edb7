#include "inline_scripts.hpp"

#include <gtest/gtest.h>

namespace talvera::pack {
namespace {

TEST(InlineScripts, KeepsNonEmptyInlineScriptsInDocumentOrder) {
  const char* html =
      "<head><script>first()</script><SCRIPT type=\"module\" src=\"/_kesto/a.js\"></SCRIPT>"
      "<script></script><script type=\"application/json\" id=\"cfg\">{\"a\":1}</script>"
      "<scripts>no</scripts><script\nsrc=x.js></script><script data-src=\"x\">second()</script></head>";
  EXPECT_EQ(inlineScripts(html), (std::vector<std::string>{"first()", "{\"a\":1}", "second()"}));
}

TEST(InlineScripts, LineEndingsAreNormalisedAsTheParserDoes) {
  EXPECT_EQ(normaliseLineEndings("a\r\nb\rc\n"), "a\nb\nc\n");
  // A hash over CR LF text would not match what the web view hashes.
  EXPECT_NE(sha256Source("a\r\nb"), sha256Source(normaliseLineEndings("a\r\nb")));
  EXPECT_EQ(sha256Source(normaliseLineEndings("a\r\nb")), sha256Source("a\nb"));
}

TEST(InlineScripts, HashSourceIsStandardBase64OfSha256) {
  // SHA-256 of "" is e3b0c442…; its standard Base64 is 47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=.
  EXPECT_EQ(sha256Source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

}  // namespace
}  // namespace talvera::pack
