#pragma once
// Where the web view may go: only documents of the asset origin, the page's own object links
// (blob: addresses it made, used for file downloads) and the empty document.
#include <string_view>

namespace talvera::app {

bool isAllowedNavigation(std::string_view uri);

// The pattern the bridge script's injection is limited to.
inline constexpr const char* kPageUriPattern = "talvera://localhost/*";

}  // namespace talvera::app
