#include "updater/semver.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

struct Order {
  const char* older;
  const char* newer;
};

// Each pair is strictly ordered, by the order of the semantic-versioning rules.
TEST(SemverTest, PrecedenceTable) {
  const Order cases[] = {
      {"1.0.2", "1.0.3"},
      {"1.0.2", "1.1.0"},
      {"1.9.9", "2.0.0"},
      {"1.0.9", "1.0.10"},          // numbers, not text
      {"1.0.2-beta", "1.0.2"},      // a pre-release is older than its release
      {"1.0.2-alpha", "1.0.2-alpha.1"},
      {"1.0.2-alpha.1", "1.0.2-alpha.beta"},  // numeric identifiers are lower than alphanumeric
      {"1.0.2-alpha.beta", "1.0.2-beta"},
      {"1.0.2-beta.2", "1.0.2-beta.11"},
      {"1.0.2-rc.1", "1.0.2"},
      {"1.0.2+zzz", "1.0.3"},       // build metadata never lifts a version
      {"1.0.2-beta+zzz", "1.0.2-rc+a"},
      {"1.0.2-alpha.9", "1.0.2-alpha.10"},
      {"1.0.2-alpha.1", "1.0.2-alpha-1"},     // '-' is part of the identifier: "alpha" < "alpha-1"
      {"1.0.2-beta.11", "1.0.2-beta.11.0"},   // a longer set of equal prefix is higher
      {"1.0.3-alpha", "1.0.3"},
      {"1.0.2", "1.0.3-alpha"},
  };
  for (const auto& [older, newer] : cases) {
    const auto a = parseVersion(older);
    const auto b = parseVersion(newer);
    ASSERT_TRUE(a && b) << older << " / " << newer;
    EXPECT_TRUE(compareVersions(a.value(), b.value()) < 0) << older << " < " << newer;
    EXPECT_TRUE(compareVersions(b.value(), a.value()) > 0) << newer << " > " << older;
  }
}

// Build metadata takes no part in precedence: versions that differ only there are equal.
TEST(SemverTest, BuildMetadataDoesNotCount) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.0.2+zzz", "1.0.2"},       {"1.0.2+build.1", "1.0.2+build.2"}, {"1.0.2+9", "1.0.2+a"},
      {"1.0.2+002", "1.0.2+2"},     {"1.0.2-rc.1+x", "1.0.2-rc.1"},     {"1.0.2+a.b.c", "1.0.2+0"},
  };
  for (const auto& [left, right] : cases) {
    const auto a = parseVersion(left);
    const auto b = parseVersion(right);
    ASSERT_TRUE(a && b) << left << " / " << right;
    EXPECT_TRUE(compareVersions(a.value(), b.value()) == 0) << left << " == " << right;
    EXPECT_TRUE(compareVersions(b.value(), a.value()) == 0) << right << " == " << left;
  }
}

TEST(SemverTest, LeadingVsAreIgnoredForReleases) {
  for (const char* text : {"1.0.2", "v1.0.2", "vvv1.0.2"}) {
    const auto version = parseReleaseVersion(text);
    ASSERT_TRUE(version) << text << ": " << version.error();
    EXPECT_EQ(version.value().text(), "1.0.2");
  }
  EXPECT_FALSE(parseVersion("v1.0.2"));
  EXPECT_FALSE(parseReleaseVersion("vvv"));
}

TEST(SemverTest, RejectsWhatIsNotAVersion) {
  for (const char* text : {"", "1", "1.0", "1.0.2.3", "01.0.2", "1.0.02", "1.0.x", "1.0.2-", "1.0.2-beta..1",
                           "1.0.2-01", "1.0.2+", "1.0.2-be ta", "1.0.2/../x", "-1.0.2", "99999999999999999999.0.0"}) {
    const auto version = parseVersion(text);
    EXPECT_FALSE(version) << text;
    if (!version) {
      EXPECT_FALSE(version.error().empty());
    }
  }
}

TEST(SemverTest, WritesBackAllParts) {
  const auto version = parseVersion("10.20.30-rc.1.x-y+build.007");
  ASSERT_TRUE(version);
  EXPECT_EQ(version.value().text(), "10.20.30-rc.1.x-y+build.007");
}

}  // namespace
}  // namespace talvera::updater
