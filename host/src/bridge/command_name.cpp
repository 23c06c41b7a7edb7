/*
 * Splits at the first bar and refuses an empty half, so "plugin:|check" and "plugin:updater|" give
 * nothing; later bars stay in the operation.
 */
#include "bridge/command_name.hpp"

namespace talvera::bridge {

std::optional<CommandName> parseCommandName(std::string_view command) {
  constexpr std::string_view prefix = "plugin:";
  if (!command.starts_with(prefix)) return std::nullopt;
  command.remove_prefix(prefix.size());
  const auto bar = command.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == command.size()) return std::nullopt;
  return CommandName{std::string(command.substr(0, bar)), std::string(command.substr(bar + 1))};
}

}  // namespace talvera::bridge
