/*
 * Checks the RFC 3339 date parser from both sides: accepted dates are compared with what text()
 * writes back, and malformed ones must fail with a non-empty error.
 */
#include "updater/rfc3339.hpp"

#include <gtest/gtest.h>

namespace talvera::updater {
namespace {

// Of these forms only the letter case changes: t and z become T and Z, while the fraction .125 and
// the offsets stay as given, so +00:00 is not turned into Z.
TEST(Rfc3339Test, ValidDatesAreWrittenBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-03-01T09:30:00Z", "2026-03-01T09:30:00Z"},
      {"2026-03-01t09:30:00z", "2026-03-01T09:30:00Z"},
      {"2026-03-01T09:30:00.125+01:00", "2026-03-01T09:30:00.125+01:00"},
      {"2024-02-29T23:59:59-05:30", "2024-02-29T23:59:59-05:30"},
      {"2026-12-31T00:00:00+00:00", "2026-12-31T00:00:00+00:00"},
  };
  for (const auto& [text, written] : cases) {
    const auto date = parseRfc3339(text);
    ASSERT_TRUE(date) << text << ": " << date.error();
    EXPECT_EQ(date.value().text(), written);
  }
}

// Covers the calendar as well as the form: 2025 has no 29 February, though 2024 above does, and
// April has no 31st day. Hour 24, a one-digit offset hour and a dot without digits are refused
// too.
TEST(Rfc3339Test, RejectsDatesOutOfForm) {
  for (const char* text : {"", "2026-03-01", "2026-03-01T09:30:00", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z",
                           "2026-04-31T00:00:00Z", "2026-03-01T24:00:00Z", "2026-03-01 09:30:00Z",
                           "2026-03-01T09:30:00.Z", "2026-03-01T09:30:00+1:00", "2026-03-01T09:30:00Zjunk",
                           "26-03-01T09:30:00Z", "2026/03/01T09:30:00Z"}) {
    const auto date = parseRfc3339(text);
    EXPECT_FALSE(date) << text;
    if (!date) {
      EXPECT_FALSE(date.error().empty());
    }
  }
}

}  // namespace
}  // namespace talvera::updater
