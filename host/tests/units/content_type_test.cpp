/*
 * Checks how a content type is picked from a path and the first bytes of a body. The table of
 * cases goes through contentTypeFor, where a recognised signature wins over the extension and SVG
 * is the exception; the last test calls typeFromSignature directly for the edges of HTML
 * detection.
 */
#include "assets/content_type.hpp"

#include <gtest/gtest.h>

#include <string>

namespace talvera::assets {
namespace {

// A body written as a plain literal ends at its first zero byte, so the font cases pass just their
// four-letter signature; the icon case gives a length to keep its zeros.
struct TypeCase {
  const char* path;
  std::string body;
  const char* type;
  friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.path << " -> " << c.type; }
};

class ContentType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentType, SignatureFirstThenExtension) {
  EXPECT_EQ(contentTypeFor(GetParam().path, GetParam().body), GetParam().type) << GetParam().path;
}

// HTML is recognised after leading white space and in either letter case, but a `<` inside script
// text does not count. When no signature matches, an unknown extension gives `text/html`, while a
// name without an extension gives `application/octet-stream`.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ContentType,
    ::testing::Values(
        TypeCase{"favicon.ico", std::string("\x00\x00\x01\x00\x04\x00", 6), "image/vnd.microsoft.icon"},
        TypeCase{"fonts/plus-jakarta-sans-var.woff2", "wOF2\x00\x01", "application/font-woff"},
        TypeCase{"fonts/old.woff", "wOFF\x00\x01", "application/font-woff"},
        TypeCase{"index.html", "<!doctype html><html>", "text/html"},
        TypeCase{"page", "\n  <!DOCTYPE HTML>\n<html>", "text/html"},
        // The index document answered for a script name: labelled by its body, not its path.
        TypeCase{"_kesto/missing.js", "<!doctype html><html>", "text/html"},
        TypeCase{"_kesto/a.js", "const a = 1 < 2", "text/javascript"},
        TypeCase{"_kesto/a.mjs", "export {}", "text/javascript"},
        TypeCase{"_kesto/style.css", ":root{--bg:#fff}", "text/css"},
        TypeCase{"_kesto/builds/latest.json", "{\"id\":\"x\"}", "application/json"},
        TypeCase{"fonts/plusjakartasans-OFL.txt", "Copyright 2020", "text/plain"},
        TypeCase{"data.csv", "a;b", "text/csv"},
        TypeCase{"x.jsonld", "{}", "application/ld+json"},
        TypeCase{"x.bin", "abc", "application/octet-stream"},
        TypeCase{"x.rtf", "{\\rtf1", "application/rtf"},
        TypeCase{"x.mp4", "abc", "video/mp4"},
        TypeCase{"x.unknown", "abc", "text/html"},
        TypeCase{"LICENSE", "abc", "application/octet-stream"},
        // SVG goes by its extension even though its body starts like markup.
        TypeCase{"logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
        TypeCase{"logo.svg", "<!doctype html><html>", "image/svg+xml"}));

TEST(HtmlSignature, TagNameMustEndAtTheMarkup) {
  // `<htmlx>` begins with `<html` but the name goes on, so it is no match; in the next case a
  // space ends the name. An empty body has no signature, which leaves the choice to the extension.
  EXPECT_FALSE(typeFromSignature("<htmlx>"));
  EXPECT_EQ(typeFromSignature("<HTML lang=fr>"), "text/html");
  EXPECT_FALSE(typeFromSignature(""));
}

}  // namespace
}  // namespace talvera::assets
