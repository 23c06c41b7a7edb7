#pragma once
// Splitting one fuzz input into several texts: parts are separated by a NUL byte; missing
// parts are empty.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace talvera::fuzz {

inline std::vector<std::string_view> splitInput(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> result;
  for (std::size_t i = 0; i + 1 < parts; ++i) {
    const auto end = rest.find('\0');
    result.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  result.push_back(rest);
  return result;
}

// Stops the run with a finding when a property fails.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace talvera::fuzz
