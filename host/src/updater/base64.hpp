#pragma once
// Standard Base64 (with padding) decoding through libsodium, with texts that say what is wrong.
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace talvera::updater {

// The decoded bytes; on failure one of "Invalid symbol {byte}, offset {n}.",
// "Invalid input length: {n}", "Invalid last symbol {byte}, offset {n}." or "Invalid padding".
Result<std::string> decodeBase64(std::string_view text);

}  // namespace talvera::updater
