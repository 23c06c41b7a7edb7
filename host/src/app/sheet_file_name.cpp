/*
 * Accepts the page's proposed name whole or replaces it with the fallback; nothing is trimmed or
 * escaped.
 */
#include "app/sheet_file_name.hpp"

#include <algorithm>

namespace talvera::app {
namespace {

constexpr std::string_view kPrefix = "fiche-";
constexpr std::string_view kFallback = "fiche";
// A reference and a date fit well within this.
constexpr std::size_t kMaxLength = 96;

// ASCII ranges only, so the locale has no effect and the bytes of an accented letter are refused.
bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string sheetBaseName(std::string_view pageName) {
  // "fiche-" alone, with nothing after the prefix, gets the fallback.
  if (!pageName.starts_with(kPrefix) || pageName.size() == kPrefix.size() || pageName.size() > kMaxLength)
    return std::string(kFallback);
  if (!std::all_of(pageName.begin(), pageName.end(), isNameCharacter)) return std::string(kFallback);
  return std::string(pageName);
}

}  // namespace talvera::app
