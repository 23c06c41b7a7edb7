/*
 * Compares filled URL templates with literal expected URLs, then checks which URLs count as HTTPS.
 */
#include "updater/url_template.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

const TemplateValues kValues{"1.0.2", "windows-x86_64", "x86_64", "nsis"};

TEST(UrlTemplateTest, FillsPlainAndPercentEncodedVariables) {
  // %7B and %7D are percent-encoded braces, so both spellings of a placeholder must be filled; an
  // unknown name stays in the URL as written.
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
  // The separators must come out encoded (/ as %2F, ? as %3F, = as %3D, # as %23), so the whole
  // value stays one path segment.
  values.target = "../admin?x=1#y";
  EXPECT_EQ(fillUrlTemplate("https://u.example/{{target}}/latest.json", values),
            "https://u.example/..%2Fadmin%3Fx%3D1%23y/latest.json");
}

TEST(UrlTemplateTest, RecognisesHttpsOnly) {
  EXPECT_TRUE(isHttpsUrl("https://u.example/latest.json"));
  EXPECT_TRUE(isHttpsUrl("HTTPS://u.example/latest.json"));
  // A single slash after the scheme is not enough, and an empty string must give false.
  for (const char* url : {"http://u.example/latest.json", "ftp://u.example/", "https:/u.example", "file:///x", ""}) {
    EXPECT_FALSE(isHttpsUrl(url)) << url;
  }
}

}  // namespace
}  // namespace talvera::updater
