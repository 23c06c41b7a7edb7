#pragma once
// Command names of the page-to-host bridge: "plugin:<service>|<operation>".
#include <optional>
#include <string>
#include <string_view>

namespace talvera::bridge {

struct CommandName {
  std::string service;
  std::string operation;
};

// Splits "plugin:updater|check" into its service and operation; nothing for any other shape.
std::optional<CommandName> parseCommandName(std::string_view command);

}  // namespace talvera::bridge
