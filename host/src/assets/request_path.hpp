#pragma once
// Turns a request URL of the asset origin into the key it asks for.
#include <string>
#include <string_view>

namespace talvera::assets {

// Percent-decodes text; byte sequences that are not valid UTF-8 become U+FFFD.
std::string percentDecode(std::string_view text);

// The normalised key a URL asks for: query and fragment cut, origin removed, one trailing "/"
// dropped, percent-decoded, "index.html" for an empty path, components joined behind a leading
// "/". "." and ".." components are kept as "./" and "../" so they never match a key.
std::string requestKey(std::string_view url, std::string_view origin);

// The path part of a URL of the origin (after the query cut), used for content types.
std::string_view requestPath(std::string_view url, std::string_view origin);

}  // namespace talvera::assets
