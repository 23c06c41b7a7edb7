#include "bridge/bridge_message.hpp"

#include "common/json_depth.hpp"

namespace talvera::bridge {

BridgeMessage readBridgeMessage(std::string_view jsonText) {
  BridgeMessage message;
  // The envelope is one level above the arguments.
  if (jsonNestingDepth(jsonText) > kMaxArgumentDepth + 1) {
    message.refusal = "the arguments are nested deeper than " + std::to_string(kMaxArgumentDepth) + " levels";
  }
  // Without exceptions the reader answers "discarded" for every fault, out-of-range numbers included.
  const auto parsed = message.refusal.empty() ? Json::parse(jsonText, nullptr, false) : Json();
  if (!parsed.is_object()) return message;
  const auto command = parsed.find("command");
  if (command == parsed.end() || !command->is_string()) return message;
  message.command = command->get<std::string>();
  if (const auto args = parsed.find("args"); args != parsed.end()) message.args = *args;
  return message;
}

}  // namespace talvera::bridge
