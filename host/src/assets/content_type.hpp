#pragma once
// Content type of an asset response: the body's signature first, then the path's extension.
#include <optional>
#include <string_view>

namespace talvera::assets {

// The type recognised from the first bytes of a body (icon, fonts, images, HTML), or nothing.
std::optional<std::string_view> typeFromSignature(std::string_view body);

// The type given by the extension of the request path (the text after its last ".").
std::string_view typeFromExtension(std::string_view path);

// The response's type: ".svg" paths by extension; otherwise the signature, else the extension.
std::string_view contentTypeFor(std::string_view requestPath, std::string_view body);

}  // namespace talvera::assets
