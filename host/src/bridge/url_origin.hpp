#pragma once
// The origin ("scheme://host[:port]") of a URL, to check who sent a bridge command.
#include <string>
#include <string_view>

namespace talvera::bridge {

// Empty when the URL has no "scheme://authority" part.
std::string urlOrigin(std::string_view url);

}  // namespace talvera::bridge
