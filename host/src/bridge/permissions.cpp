/*
 * Keeps a set of command names per window label; both must match exactly, so a label without
 * grants allows nothing.
 */
#include "bridge/permissions.hpp"

namespace talvera::bridge {

void Permissions::grant(std::string_view windowLabel, std::string_view command) {
  granted_[std::string(windowLabel)].emplace(command);
}

bool Permissions::allows(std::string_view windowLabel, std::string_view command) const {
  const auto window = granted_.find(windowLabel);
  return window != granted_.end() && window->second.contains(command);
}

}  // namespace talvera::bridge
