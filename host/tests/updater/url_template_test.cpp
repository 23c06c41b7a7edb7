/*
 * Checks how update URLs are built and judged: filling a template from a set of values, accepting
 * a scheme and spotting the reserved host. Cases sit in tables of input and expected result,
 * checked with EXPECT so that one failing row does not hide the rows after it. The filling tests
 * start from one constant set of values and copy it before changing it.
 */
#include "updater/url_template.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

// The target and the arch differ on purpose-relevant text: windows-x86_64 against x86_64, so
// swapping the two variables would fail a case.
const TemplateValues kValues{"1.0.2", "windows-x86_64", "x86_64", "nsis"};

TEST(UrlTemplateTest, FillsPlainAndPercentEncodedVariables) {
  // Braces count in plain form and as %7B%7B and %7D%7D, a repeated variable is filled each time,
  // and an unknown one stays as written.
  const std::pair<const char*, const char*> cases[] = {
      {"https://u.example/latest.json", "https://u.example/latest.json"},
      {"https://u.example/{{target}}/{{arch}}/{{current_version}}?kind={{bundle_type}}",
       "https://u.example/windows-x86_64/x86_64/1.0.2?kind=nsis"},
      {"https://u.example/%7B%7Btarget%7D%7D/%7B%7Bcurrent_version%7D%7D", "https://u.example/windows-x86_64/1.0.2"},
      {"https://u.example/{{target}}-{{target}}", "https://u.example/windows-x86_64-windows-x86_64"},
      {"https://u.example/{{unknown}}", "https://u.example/{{unknown}}"},
  };
  for (const auto& [urlTemplate, url] : cases) EXPECT_EQ(fillUrlTemplate(urlTemplate, kValues), url) << urlTemplate;
}

TEST(UrlTemplateTest, AValueCannotAddPathOrQuery) {
  TemplateValues values = kValues;
  // Holds the characters that would end a path segment or open a query or fragment. They must come
  // out as %2F, %3F, %3D and %23, while the dots stay, so the value remains one segment.
  values.target = "../admin?x=1#y";
  EXPECT_EQ(fillUrlTemplate("https://u.example/{{target}}/latest.json", values),
            "https://u.example/..%2Fadmin%3Fx%3D1%23y/latest.json");
}

TEST(UrlTemplateTest, RecognisesHttpsOnly) {
  EXPECT_TRUE(isHttpsUrl("https://u.example/latest.json"));
  EXPECT_TRUE(isHttpsUrl("HTTPS://u.example/latest.json"));
  // The single slash in "https:/u.example" must fail: the scheme name alone is not enough.
  for (const char* url : {"http://u.example/latest.json", "ftp://u.example/", "https:/u.example", "file:///x", ""}) {
    EXPECT_FALSE(isHttpsUrl(url)) << url;
  }
}

// The reserved domain "invalid" never resolves: such an address means "not configured".
TEST(UrlTemplateTest, RecognisesTheReservedInvalidDomain) {
  // Only the last label of the host counts, whatever its case and despite a trailing dot, port or
  // user part. So "invalid.example.com" and "notinvalid" are ordinary hosts, and ".invalid" in a
  // path or query means nothing.
  const std::pair<const char*, bool> cases[] = {
      {"https://updates.talvera.invalid/talvera/latest.json", true},
      {"https://UPDATES.Talvera.INVALID/latest.json", true},
      {"https://updates.talvera.invalid./latest.json", true},
      {"https://updates.talvera.invalid:8443/latest.json", true},
      {"https://user@updates.talvera.invalid/latest.json", true},
      {"https://invalid/latest.json", true},
      {"https://updates.example.com/talvera/latest.json", false},
      {"https://invalid.example.com/latest.json", false},
      {"https://updates.example.com/x.invalid/latest.json", false},
      {"https://updates.example.com/?h=a.invalid", false},
      {"https://127.0.0.1:8443/latest.json", false},
      {"https://notinvalid/latest.json", false},
      {"", false},
  };
  for (const auto& [url, reserved] : cases) EXPECT_EQ(hasReservedInvalidHost(url), reserved) << url;
}

}  // namespace
}  // namespace talvera::updater
