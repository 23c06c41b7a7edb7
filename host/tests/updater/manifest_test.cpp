/*
 * Checks how an update manifest is read and how an installer entry is picked from it. A JSON text
 * goes through parseManifest, which gives a version, optional notes and date and the raw JSON, or
 * an error text. chooseInstallerEntry works on such raw JSON and a platform choice, so its tests
 * build the JSON themselves. The error texts are part of what is tested: by their start for parse
 * failures, in full for nesting and for the choice of an entry.
 */
#include "updater/manifest.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

// With false as the last member the search tries "windows-x86_64-nsis" and then "windows-x86_64".
// With true, as two cases below have it, the bare target is the one key looked up, and an "-nsis"
// entry is not found.
const PlatformChoice kWindowsNsis{"windows-x86_64", "nsis", false};

TEST(ManifestTest, ReadsFieldsAndKeepsTheRawJson) {
  const auto manifest = parseManifest(R"({"version":"vv1.0.3","notes":"Corrections","pub_date":"2026-03-01T09:30:00Z",
      "platforms":{},"channel":"stable"})");
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_EQ(manifest.value().version.text(), "1.0.3");
  EXPECT_EQ(manifest.value().notes, "Corrections");
  ASSERT_TRUE(manifest.value().pubDate);
  EXPECT_EQ(manifest.value().pubDate->text(), "2026-03-01T09:30:00Z");
  // "channel" has no field of its own in the parsed manifest; it survives in the raw JSON, which
  // later steps read again.
  EXPECT_EQ(manifest.value().raw["channel"], "stable");
}

TEST(ManifestTest, NameStandsForAMissingVersion) {
  const auto manifest = parseManifest(R"({"name":"v2.0.0"})");
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_EQ(manifest.value().version.text(), "2.0.0");
  EXPECT_FALSE(manifest.value().notes);
  EXPECT_FALSE(manifest.value().pubDate);

  // A null "version" counts as absent, so "name" takes its place. A "version" of another type,
  // such as the number 3 in the failure table below, is an error and does not fall back.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"version":null,"name":"v2.0.1"})", "2.0.1"},
      {R"({"version":"1.5.0","name":"2.0.0"})", "1.5.0"},  // "version" wins when both are there
  };
  for (const auto& [body, version] : cases) {
    const auto both = parseManifest(body);
    ASSERT_TRUE(both) << body << ": " << both.error();
    EXPECT_EQ(both.value().version.text(), version) << body;
  }
}

TEST(ManifestTest, FailuresCarryTheirTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"version":"1.0.3","pub_date":"2026-03-01"})", "invalid value for `pub_date`: "},
      {R"({"version":"1.0.3","pub_date":"yesterday"})", "invalid value for `pub_date`: "},
      {R"({"notes":"x"})", "the `name` field was not set on the updater response"},
      {R"({"version":"1.0"})", "unexpected version"},
      {R"({"version":3})", "the `version` field of the updater response is not a string"},
      {R"({"version":"1.0.3",)", "[json.exception.parse_error"},
      {R"([1,2])", "the updater response is not a JSON object"},
      // A number beyond a double is the reader's out-of-range error, not a crash.
      {R"({"version":"1.0.3","size":1e999})", "[json.exception.out_of_range.406]"},
  };
  for (const auto& [body, text] : cases) {
    const auto manifest = parseManifest(body);
    ASSERT_FALSE(manifest) << body;
    // The start is enough here, because what follows it in some cases is detail from the date or
    // JSON reader, whose wording is not fixed by this test.
    EXPECT_TRUE(manifest.error().starts_with(text)) << body << " gave: " << manifest.error();
  }
}

// The nesting of arrays and objects is bounded before anything is built; brackets in strings
// and nesting up to the limit are fine.
TEST(ManifestTest, RefusesDeepNesting) {
  // Builds `depth` openings followed by `depth` closings: nested(2, "[", "]") gives "[[]]". An
  // empty `close` leaves the text unfinished.
  const auto nested = [](std::size_t depth, const char* open, const char* close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  const std::string refused = "the updater response nests deeper than 64 levels";
  // The root object counts as a level. With 63 arrays inside it the depth is 64 and the text is
  // read; with 64 arrays it is 65 and refused. In the case with the escaped quote, taking that
  // quote for the end of the string would add its four brackets to the 63 real ones and refuse a
  // good text.
  const std::pair<std::string, bool> cases[] = {
      {R"({"version":"1.0.3","x":)" + nested(63, "[", "]") + "}", true},
      {R"({"version":"1.0.3","x":)" + nested(64, "[", "]") + "}", false},
      {R"({"version":"1.0.3","x":)" + nested(30000, "[", "]") + "}", false},
      {R"({"version":"1.0.3","x":)" + nested(100000, "{\"a\":", "}") + "}", false},
      {R"({"version":"1.0.3","x":")" + nested(1000, "[{", "}]") + R"("})", true},
      {R"({"version":"1.0.3","x":"\"[[[[","y":)" + nested(63, "[", "]") + "}", true},
      // An unfinished deep text is refused for its depth, before the reader sees it.
      {R"({"version":"1.0.3","x":)" + nested(65, "[", ""), false},
  };
  for (const auto& [body, readable] : cases) {
    const auto manifest = parseManifest(body);
    EXPECT_EQ(manifest.ok(), readable) << body.substr(0, 80);
    if (!readable) {
      EXPECT_EQ(manifest.error(), refused) << body.substr(0, 80);
    }
  }
}

// A case sets either `url` or `error`; the loop below takes a non-null `url` as the sign that the
// choice must succeed.
struct EntryCase {
  const char* platforms;  // the manifest's "platforms" value, or nullptr for the flat form
  PlatformChoice choice;
  const char* url;        // the chosen entry's url, or nullptr when the choice fails
  const char* error;
};

TEST(ManifestTest, ChoosesThePlatformEntry) {
  const EntryCase cases[] = {
      {R"({"windows-x86_64-nsis":{"url":"https://a/nsis","signature":"s"},"windows-x86_64":{"url":"https://a/t","signature":"s"}})",
       kWindowsNsis, "https://a/nsis", nullptr},
      {R"({"windows-x86_64":{"url":"https://a/t","signature":"s"},"linux-x86_64":{"url":"https://a/l","signature":"s"}})",
       kWindowsNsis, "https://a/t", nullptr},
      {R"({"linux-x86_64":{"url":"https://a/l","signature":"s"},"darwin-aarch64":{"url":"https://a/d","signature":"s"}})",
       kWindowsNsis, nullptr,
       "None of the fallback platforms `[\"windows-x86_64-nsis\", \"windows-x86_64\"]` were found in the response "
       "`platforms` object"},
      {R"({"windows-x86_64-nsis":{"url":"https://a/nsis","signature":"s"}})", {"windows-x86_64", "nsis", true},
       nullptr, "the platform `windows-x86_64` was not found in the response `platforms` object"},
      {R"({"windows-aarch64":{"url":"https://a/arm","signature":"s"}})", {"windows-aarch64", "nsis", true},
       "https://a/arm", nullptr},
      {R"({"windows-x86_64":{"signature":"s"}})", kWindowsNsis, nullptr,
       "the `url` field was not set on the updater response"},
      {R"({"windows-x86_64":{"url":"https://a/t"}})", kWindowsNsis, nullptr,
       "the `signature` field was not set on the updater response"},
      {nullptr, kWindowsNsis, "https://a/flat", nullptr},
  };
  for (const auto& entryCase : cases) {
    // The flat url and signature stay in place even when "platforms" is added. The failing cases
    // therefore also show that a "platforms" object shuts out the flat form: neither a missing
    // entry nor a missing field is filled from the top level.
    Json raw = {{"version", "1.0.3"}, {"url", "https://a/flat"}, {"signature", "s"}};
    if (entryCase.platforms != nullptr) raw["platforms"] = Json::parse(entryCase.platforms);
    const auto entry = chooseInstallerEntry(raw, entryCase.choice);
    if (entryCase.url != nullptr) {
      ASSERT_TRUE(entry) << entry.error();
      EXPECT_EQ(entry.value().url, entryCase.url);
      EXPECT_EQ(entry.value().signature, "s");
    } else {
      // Streaming a null pointer is not allowed, and none arrives here: the one case without
      // "platforms" expects a url and takes the other branch.
      ASSERT_FALSE(entry) << entryCase.platforms;
      EXPECT_EQ(entry.error(), entryCase.error);
    }
  }
}

TEST(ManifestTest, FlatFormNeedsUrlAndSignature) {
  EXPECT_EQ(chooseInstallerEntry({{"version", "1.0.3"}, {"signature", "s"}}, kWindowsNsis).error(),
            "the `url` field was not set on the updater response");
  EXPECT_EQ(chooseInstallerEntry({{"version", "1.0.3"}, {"url", "https://a"}}, kWindowsNsis).error(),
            "the `signature` field was not set on the updater response");
}

}  // namespace
}  // namespace talvera::updater
