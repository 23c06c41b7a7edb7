#pragma once
// Semantic versions (major.minor.patch, optional pre-release and build) and their precedence.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace talvera::updater {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> preRelease;  // dot-separated identifiers after "-"
  std::vector<std::string> build;       // dot-separated identifiers after "+"

  std::string text() const;
};

// Parses a strict semantic version ("1.0.2", "1.1.0-beta.2+build.7"). Leading "v"s are not
// accepted here; see parseReleaseVersion.
Result<Version> parseVersion(std::string_view text);

// As parseVersion, after dropping any number of leading "v" characters ("vv1.0.2" is "1.0.2").
Result<Version> parseReleaseVersion(std::string_view text);

// Precedence: major, minor, patch, then pre-release (a pre-release is older than its release).
// Build metadata takes no part: "1.0.2+zzz" and "1.0.2" are equal, neither is newer.
std::strong_ordering compareVersions(const Version& a, const Version& b);

}  // namespace talvera::updater
