#pragma once
// How deep arrays and objects nest in JSON text, read before any parse: a parser, a copy or a
// print of a JSON value recurses once per level.
#include <cstddef>
#include <string_view>

namespace talvera {

// The deepest nesting of objects and arrays in the text (0 for a scalar), brackets inside
// strings aside. Text that is not JSON gives a figure too; it is never parsed.
std::size_t jsonNestingDepth(std::string_view jsonText);

}  // namespace talvera
