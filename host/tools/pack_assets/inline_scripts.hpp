#pragma once
// Finds the inline scripts of an HTML document, the ones the content-security policy must hash.
#include <string>
#include <string_view>
#include <vector>

namespace talvera::pack {

// The text of every non-empty inline script element, in document order. Elements that name a
// source file ("src") are skipped; so are empty ones.
std::vector<std::string> inlineScripts(std::string_view html);

// Line endings as the HTML parser hands them to the script engine: CR LF and lone CR become LF.
std::string normaliseLineEndings(std::string_view text);

// "'sha256-<standard Base64 of the digest>'" of the text.
std::string sha256Source(std::string_view text);

}  // namespace talvera::pack
