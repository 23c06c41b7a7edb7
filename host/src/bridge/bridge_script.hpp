#pragma once
// The script the host injects into every page document: the page's side of the bridge.
#include <string_view>

namespace talvera::bridge {

std::string_view bridgeScript();

}  // namespace talvera::bridge
