#pragma once
// The page's side of a command as it arrives: the JSON text {"command": "...", "args": {...}}.
#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/service.hpp"

namespace talvera::bridge {

// The deepest arguments a command may carry (objects and arrays inside the argument object);
// the bridge script refuses deeper ones before sending, with the same limit.
inline constexpr std::size_t kMaxArgumentDepth = 32;

struct BridgeMessage {
  std::string command;  // empty when the message has no text "command"; the bridge refuses it
  Json args = Json::object();
  std::string refusal;  // why the message is not read, when it is too deep; empty otherwise
};

// Never throws: text that is not such an object gives an empty command; text nested deeper than
// the arguments may be gives a refusal, and is not parsed.
BridgeMessage readBridgeMessage(std::string_view jsonText);

}  // namespace talvera::bridge
