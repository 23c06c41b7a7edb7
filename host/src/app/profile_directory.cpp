#include "app/profile_directory.hpp"

namespace talvera::app {

std::optional<std::filesystem::path> profileDirectory(const std::string& identifier,
                                                      const std::optional<std::string>& xdgDataHome,
                                                      const std::optional<std::string>& home) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (xdgDataHome && std::filesystem::path(*xdgDataHome).is_absolute()) {
    return std::filesystem::path(*xdgDataHome) / identifier;
  }
  if (home && std::filesystem::path(*home).is_absolute()) {
    return std::filesystem::path(*home) / ".local" / "share" / identifier;
  }
  return std::nullopt;
}

}  // namespace talvera::app
