#pragma once
// The services the page may call through the bridge.
#include <functional>
#include <string>
#include <vector>

#include "bridge/bridge.hpp"
#include "process/lifecycle.hpp"

namespace talvera::app {

// Registers, in this order: updates, the process (relaunch), then the release of host-held
// objects. arguments are the program's own (after its path); exitProcess ends the program
// through its event loop once an update's installer has started.
void registerServices(bridge::Bridge& bridge, process::Lifecycle& lifecycle, std::function<void(int)> exitProcess,
                      const std::vector<std::string>& arguments);

}  // namespace talvera::app
