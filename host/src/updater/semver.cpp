/*
 * Reads, writes and orders semantic versions. parseVersion cuts the text into core, pre-release
 * and build parts, then checks each with parseNumber or parseIdentifiers, so a parsed Version
 * holds no empty identifier and no pre-release number with a leading zero. compareVersions relies
 * on those pieces and leaves the build part out, while text() includes it. Code that needs the
 * very same release therefore compares texts, and code that asks which is newer uses
 * compareVersions.
 */
#include "updater/semver.hpp"

#include <algorithm>
#include <charconv>

namespace talvera::updater {
namespace {

// Empty text is not a number, which is how parseNumber refuses "1..2".
bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifierChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Keeps empty parts, so n separators always give n + 1 parts: "1.0." gives "1", "0" and "", and
// empty text gives one empty part. The parsers depend on this to notice missing pieces. The views
// point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

Result<std::uint64_t> parseNumber(std::string_view part, std::string_view name) {
  if (!isDigits(part)) {
    return fail("invalid " + std::string(name) + " number in version: \"" + std::string(part) + "\"");
  }
  // "0" is fine, "01" is not.
  if (part.size() > 1 && part[0] == '0') {
    return fail("invalid leading zero in " + std::string(name) + " version number");
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Only digits reach this point, so a failure means the value does not fit 64 bits, as with
  // 18446744073709551616.
  if (error != std::errc() || end != part.data() + part.size()) {
    return fail("value of " + std::string(name) + " version number exceeds the maximum");
  }
  return value;
}

// `numericRule` forbids leading zeros in all-digit identifiers. It is set for pre-releases, where
// "beta.01" fails, and not for build metadata, where "001" stands.
Result<std::vector<std::string>> parseIdentifiers(std::string_view text, std::string_view name, bool numericRule) {
  std::vector<std::string> identifiers;
  for (const auto part : split(text, '.')) {
    if (part.empty()) return fail("empty identifier segment in " + std::string(name));
    if (!std::all_of(part.begin(), part.end(), isIdentifierChar)) {
      return fail("unexpected character in " + std::string(name) + " identifier \"" + std::string(part) + "\"");
    }
    if (numericRule && isDigits(part) && part.size() > 1 && part[0] == '0') {
      return fail("invalid leading zero in pre-release identifier");
    }
    identifiers.emplace_back(part);
  }
  return identifiers;
}

// Identifier order of the semantic-versioning rules: numbers compare numerically and are lower
// than alphanumeric identifiers, which compare as text; a shorter list of equal prefix is lower.
std::strong_ordering compareIdentifiers(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const bool aNumeric = isDigits(a[i]);
    const bool bNumeric = isDigits(b[i]);
    if (aNumeric && bNumeric) {
      // By value, whatever the length of the number.
      const auto aDigits = std::string_view(a[i]).substr(std::min(a[i].find_first_not_of('0'), a[i].size()));
      // For "0" the search finds nothing and gives npos; the minimum turns that into the length,
      // so the digits become empty instead of substr throwing.
      const auto bDigits = std::string_view(b[i]).substr(std::min(b[i].find_first_not_of('0'), b[i].size()));
      // Without leading zeros the longer number is the larger, and equal lengths compare as text:
      // "10" beats "9" because 2 > 1. No conversion takes place, so identifiers of any length
      // cannot overflow.
      if (aDigits.size() != bDigits.size()) return aDigits.size() <=> bDigits.size();
      if (const auto order = aDigits.compare(bDigits) <=> 0; order != 0) return order;
      // Equal values written with different zeros still need an order; the shorter comes first.
      // parseVersion refuses such pre-releases, so this matters only for lists built another way.
      if (a[i].size() != b[i].size()) return a[i].size() <=> b[i].size();
    } else if (aNumeric != bNumeric) {
      // So 1.0.0-1 is older than 1.0.0-alpha.
      return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (const auto order = a[i].compare(b[i]) <=> 0; order != 0) {
      return order;
    }
  }
  // Reached when all shared positions are equal: "beta" is lower than "beta.1".
  return a.size() <=> b.size();
}

// The dot depends on text already being there, so the identifiers must not be empty, as
// parseIdentifiers ensures.
std::string joinIdentifiers(const std::vector<std::string>& identifiers) {
  std::string text;
  for (const auto& identifier : identifiers) {
    if (!text.empty()) text += '.';
    text += identifier;
  }
  return text;
}

}  // namespace

// Gives back the parsed form, build included. Leading zeros in the numbers are refused on parsing,
// so equal versions have equal texts.
std::string Version::text() const {
  std::string result = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!preRelease.empty()) result += "-" + joinIdentifiers(preRelease);
  if (!build.empty()) result += "+" + joinIdentifiers(build);
  return result;
}

Result<Version> parseVersion(std::string_view text) {
  if (text.empty()) return fail("empty string, expected a semver version");
  std::string_view core = text;
  std::string_view buildText;
  std::string_view preText;
  bool hasBuild = false;
  bool hasPre = false;
  // The plus is looked for first because build metadata may contain dashes: "1.0.0+a-b" has no
  // pre-release.
  if (const auto plus = core.find('+'); plus != std::string_view::npos) {
    buildText = core.substr(plus + 1);
    core = core.substr(0, plus);
    hasBuild = true;
  }
  // Only the first dash separates; "1.0.0-rc-1" has the pre-release "rc-1".
  if (const auto dash = core.find('-'); dash != std::string_view::npos) {
    preText = core.substr(dash + 1);
    core = core.substr(0, dash);
    hasPre = true;
  }
  const auto numbers = split(core, '.');
  if (numbers.size() != 3) return fail("unexpected version \"" + std::string(text) + "\", expected major.minor.patch");

  Version version;
  const auto major = parseNumber(numbers[0], "major");
  if (!major) return major.failure();
  const auto minor = parseNumber(numbers[1], "minor");
  if (!minor) return minor.failure();
  const auto patch = parseNumber(numbers[2], "patch");
  if (!patch) return patch.failure();
  version.major = major.value();
  version.minor = minor.value();
  version.patch = patch.value();
  // The flag, not the text, decides: "1.0.0-" has an empty pre-release text and must fail in
  // parseIdentifiers rather than pass as 1.0.0.
  if (hasPre) {
    auto identifiers = parseIdentifiers(preText, "pre-release", true);
    if (!identifiers) return identifiers.failure();
    version.preRelease = std::move(identifiers).value();
  }
  if (hasBuild) {
    auto identifiers = parseIdentifiers(buildText, "build metadata", false);
    if (!identifiers) return identifiers.failure();
    version.build = std::move(identifiers).value();
  }
  return version;
}

Result<Version> parseReleaseVersion(std::string_view text) {
  const auto first = text.find_first_not_of('v');
  // Text that is empty or only "v"s becomes an empty string, which parseVersion refuses.
  return parseVersion(first == std::string_view::npos ? std::string_view() : text.substr(first));
}

std::strong_ordering compareVersions(const Version& a, const Version& b) {
  if (a.major != b.major) return a.major <=> b.major;
  if (a.minor != b.minor) return a.minor <=> b.minor;
  if (a.patch != b.patch) return a.patch <=> b.patch;
  // With equal numbers, the side without a pre-release is newer: 1.0.0 over 1.0.0-rc.1. When both
  // lack one, the comparison below finds two empty lists equal.
  if (a.preRelease.empty() != b.preRelease.empty()) {
    return a.preRelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  return compareIdentifiers(a.preRelease, b.preRelease);
}

}  // namespace talvera::updater
