#pragma once
// The page's side of a command as it arrives: the JSON text {"command": "...", "args": {...}}.
#include <string>
#include <string_view>

#include "bridge/service.hpp"

namespace talvera::bridge {

struct BridgeMessage {
  std::string command;  // empty when the message has no text "command"; the bridge refuses it
  Json args = Json::object();
};

// Never throws: text that is not such an object gives an empty command.
BridgeMessage readBridgeMessage(std::string_view jsonText);

}  // namespace talvera::bridge
