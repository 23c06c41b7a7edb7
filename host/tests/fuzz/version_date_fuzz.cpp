// Fuzzes semantic versions and RFC 3339 dates: whatever parses writes back to text that parses
// to the same value, and precedence is a consistent order.
#include <cstdint>

#include "fuzz_input.hpp"
#include "updater/rfc3339.hpp"
#include "updater/semver.hpp"

namespace {

using namespace talvera::updater;

// One input splits into three parts: the first two are checked as versions, singly and then as a
// pair, the third and the first as dates. Text that does not parse is skipped.
void checkVersions(std::string_view first, std::string_view second) {
  const auto a = parseReleaseVersion(first);
  const auto b = parseReleaseVersion(second);
  if (a) {
    const auto again = parseVersion(a.value().text());
    talvera::fuzz::require(again && again.value().text() == a.value().text());
    talvera::fuzz::require(compareVersions(a.value(), again.value()) == 0);
  }
  if (a && b) {
    const auto ab = compareVersions(a.value(), b.value());
    const auto ba = compareVersions(b.value(), a.value());
    talvera::fuzz::require((ab < 0) == (ba > 0) && (ab == 0) == (ba == 0));
    // Two release versions may tie only when their written texts match, so 1.0.2 and 1.0.3 must
    // not compare equal.
    talvera::fuzz::require((ab == 0) == (a.value().text() == b.value().text()));
  }
}

void checkDate(std::string_view text) {
  const auto date = parseRfc3339(text);
  if (!date) return;
  const auto again = parseRfc3339(date.value().text());
  talvera::fuzz::require(again && again.value().text() == date.value().text());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = talvera::fuzz::splitInput(data, size, 3);
  checkVersions(parts[0], parts[1]);
  checkDate(parts[2]);
  // Without a NUL byte the whole input is the first part, so this call still gives the date parser
  // something to read.
  checkDate(parts[0]);
  return 0;
}
