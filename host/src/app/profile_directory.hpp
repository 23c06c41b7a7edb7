#pragma once
// Where the web view keeps its per-user profile (and so the page's local storage): a folder
// named after the application identifier under the user's XDG data directory, the same for
// every version so an upgrade keeps the data.
#include <filesystem>
#include <optional>
#include <string>

namespace talvera::app {

// xdgDataHome and home are the values of XDG_DATA_HOME and HOME (nothing when unset).
// Nothing when neither gives an absolute folder.
std::optional<std::filesystem::path> profileDirectory(const std::string& identifier,
                                                      const std::optional<std::string>& xdgDataHome,
                                                      const std::optional<std::string>& home);

}  // namespace talvera::app
