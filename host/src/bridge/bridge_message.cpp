#include "bridge/bridge_message.hpp"

namespace talvera::bridge {

BridgeMessage readBridgeMessage(std::string_view jsonText) {
  BridgeMessage message;
  // Without exceptions the reader answers "discarded" for every fault, out-of-range numbers included.
  const auto parsed = Json::parse(jsonText, nullptr, false);
  if (!parsed.is_object()) return message;
  const auto command = parsed.find("command");
  if (command == parsed.end() || !command->is_string()) return message;
  message.command = command->get<std::string>();
  if (const auto args = parsed.find("args"); args != parsed.end()) message.args = *args;
  return message;
}

}  // namespace talvera::bridge
