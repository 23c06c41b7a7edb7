#pragma once
// The texts a call's result reaches the page as: the value as JSON text, which the bridge
// script parses, or the error as JSON text {"cause", "message"}, which the bridge script turns
// into the call's rejection. Both are always valid UTF-8.
#include <string>
#include <string_view>

#include "bridge/service.hpp"

namespace talvera::bridge {

// The value's JSON text; bytes of a string that are not valid UTF-8 become U+FFFD.
std::string replyJson(const Json& value);

// The error message with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string replyErrorText(std::string_view message);

// The error as JSON text: its cause's name (causeName) and its message, as replyErrorText gives it.
std::string replyErrorJson(const Error& error);

}  // namespace talvera::bridge
