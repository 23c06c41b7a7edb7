#pragma once
// Repairs byte strings that must travel as UTF-8 text (request paths, texts for the page).
#include <string>
#include <string_view>

namespace talvera {

// The bytes with every ill-formed UTF-8 sequence replaced by U+FFFD: each maximal subpart of
// an ill-formed sequence becomes one replacement character, as text decoders do.
std::string replaceInvalidUtf8(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

}  // namespace talvera
