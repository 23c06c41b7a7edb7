#pragma once
// Date-times in RFC 3339 form ("2026-03-01T09:30:00Z", "2026-03-01T09:30:00.25+01:00").
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace talvera::updater {

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  std::string fraction;      // digits after the decimal point, as given; empty when none
  bool utc = true;           // "Z"
  int offsetMinutes = 0;     // signed offset when not "Z"

  // Written back in RFC 3339 form with an upper-case "T" and "Z".
  std::string text() const;
};

Result<DateTime> parseRfc3339(std::string_view text);

}  // namespace talvera::updater
