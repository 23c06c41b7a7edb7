/*
 * Parses a date-time by fixed columns and writes it back. parseRfc3339 reads the date and time at
 * set positions, then moves a cursor over the optional fraction and the offset, which must end the
 * text. Numbers are read before the separators are checked: digits gives -1 for text that is too
 * short or not numeric, so both cases end in the same form error.
 */
#include "updater/rfc3339.hpp"

#include <cstdio>

namespace talvera::updater {
namespace {

// Reads `count` digits at `at`; -1 when they are not all digits.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, since it indexes the table; parseRfc3339 checks the month before it calls
// this.
int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool expect(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

std::string DateTime::text() const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  std::string result = buffer;
  if (!fraction.empty()) result += "." + fraction;
  if (utc) return result + "Z";
  // The sign is written apart from the size, because dividing a negative offset would give
  // negative parts: -330 becomes "-05:30".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return result + buffer;
}

Result<DateTime> parseRfc3339(std::string_view text) {
  DateTime value;
  value.year = digits(text, 0, 4);
  value.month = digits(text, 5, 2);
  value.day = digits(text, 8, 2);
  if (value.year < 0 || value.month < 0 || value.day < 0 || !expect(text, 4, '-') || !expect(text, 7, '-')) {
    return fail("the date must have the form YYYY-MM-DD");
  }
  if (value.month < 1 || value.month > 12) return fail("the month is out of range");
  if (value.day < 1 || value.day > daysInMonth(value.year, value.month)) return fail("the day is out of range");
  if (!(expect(text, 10, 'T') || expect(text, 10, 't'))) return fail("a 'T' must separate the date and the time");

  value.hour = digits(text, 11, 2);
  value.minute = digits(text, 14, 2);
  value.second = digits(text, 17, 2);
  if (value.hour < 0 || value.minute < 0 || value.second < 0 || !expect(text, 13, ':') || !expect(text, 16, ':')) {
    return fail("the time must have the form hh:mm:ss");
  }
  // Second 60 is let through for a leap second, at any hour and minute.
  if (value.hour > 23 || value.minute > 59 || value.second > 60) return fail("the time is out of range");

  std::size_t at = 19;
  if (expect(text, at, '.')) {
    // start is the first digit after the point, so an unmoved cursor below means "." without
    // digits.
    const std::size_t start = ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start) return fail("the fraction of a second has no digits");
    value.fraction = std::string(text.substr(start, at - start));
  }

  if (expect(text, at, 'Z') || expect(text, at, 'z')) {
    ++at;
  } else if (expect(text, at, '+') || expect(text, at, '-')) {
    const int hours = digits(text, at + 1, 2);
    const int minutes = digits(text, at + 4, 2);
    if (hours < 0 || minutes < 0 || !expect(text, at + 3, ':')) return fail("the offset must have the form +hh:mm");
    if (hours > 23 || minutes > 59) return fail("the offset is out of range");
    value.utc = false;
    // "-05:30" gives -(5 * 60 + 30) = -330. The six characters of the offset are then skipped.
    value.offsetMinutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
    at += 6;
  } else {
    return fail("the time zone offset is missing");
  }
  if (at != text.size()) return fail("unexpected text after the date and time");
  return value;
}

}  // namespace talvera::updater
