// Fuzzes what the page sends over the bridge: any message is read without a throw, and a
// command runs only when it is granted to the window, comes from the page and carries an
// argument object; everything else is refused before any service runs.
#include <cstdint>

#include "app/app_config.hpp"
#include "bridge/bridge.hpp"
#include "bridge/bridge_message.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera;
  static const bridge::Permissions permissions = app::pagePermissions();
  const auto parts = fuzz::splitInput(data, size, 3);
  auto message = bridge::readBridgeMessage(parts[2]);
  const bridge::Invocation invocation{std::string(parts[0]), std::string(parts[1]), message.command,
                                      std::move(message.args)};
  const auto refused = bridge::commandRefusal(invocation, app::kAssetOrigin, permissions);
  if (!refused) {
    fuzz::require(invocation.sourceOrigin == app::kAssetOrigin);
    fuzz::require(permissions.allows(invocation.windowLabel, invocation.command));
    fuzz::require(invocation.args.is_object());
  }
  return 0;
}
