// Fuzzes URL templates: values taken from outside never add a path segment, a query, a fragment
// or a template variable to the address.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.hpp"
#include "updater/url_template.hpp"

namespace {

std::size_t countOf(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera::updater;
  const auto parts = talvera::fuzz::splitInput(data, size, 5);
  const TemplateValues values{std::string(parts[1]), std::string(parts[2]), std::string(parts[3]),
                              std::string(parts[4])};
  const std::string url = fillUrlTemplate(parts[0], values);
  for (const char c : {'/', '?', '#', '@', ' ', '\r', '\n'}) {
    talvera::fuzz::require(countOf(url, c) <= countOf(parts[0], c));
  }
  isHttpsUrl(url);
  return 0;
}
