/*
 * Extracts inline script text from HTML and turns text into quoted SHA-256 source strings. The
 * scan looks for tags in a lowercase copy but cuts the content from the original, because a hash
 * depends on exact letter case. The scan leaves line endings untouched and the hash takes its
 * bytes as given, so a caller that needs LF must normalise before hashing.
 */
#include "inline_scripts.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace talvera::pack {
namespace {

// Changes bytes one for one, so an offset found in the result also fits the original text.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// True when the tag's attribute text has a "src" attribute.
bool hasSrcAttribute(std::string_view attributes) {
  const std::string text = lower(attributes);
  std::size_t at = 0;
  while ((at = text.find("src", at)) != std::string::npos) {
    // Both neighbours are checked because other names contain these letters: in data-src the
    // character before is '-', and in srcset the one after is 's'.
    const bool startsName = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
    const std::size_t after = at + 3;
    const bool endsName = after == text.size() || text[after] == '=' || text[after] == '>' ||
                          std::isspace(static_cast<unsigned char>(text[after]));
    if (startsName && endsName) return true;
    at = after;
  }
  return false;
}

}  // namespace

std::vector<std::string> inlineScripts(std::string_view html) {
  const std::string folded = lower(html);
  std::vector<std::string> scripts;
  std::size_t at = 0;
  while ((at = folded.find("<script", at)) != std::string::npos) {
    const std::size_t nameEnd = at + 7;
    if (nameEnd >= folded.size()) break;
    // A longer name such as <scripts> is another element, so the search resumes after the matched
    // letters.
    if (folded[nameEnd] != '>' && !std::isspace(static_cast<unsigned char>(folded[nameEnd]))) {
      at = nameEnd;
      continue;
    }
    const std::size_t tagEnd = folded.find('>', nameEnd);
    if (tagEnd == std::string::npos) break;
    const std::size_t close = folded.find("</script", tagEnd + 1);
    if (close == std::string::npos) break;
    const std::string_view attributes = html.substr(nameEnd, tagEnd - nameEnd);
    const std::string_view content = html.substr(tagEnd + 1, close - tagEnd - 1);
    if (!hasSrcAttribute(attributes) && !content.empty()) scripts.emplace_back(content);
    at = close + 8;
  }
  return scripts;
}

std::string normaliseLineEndings(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      // Skips the LF of a pair, so "a\r\nb\rc" becomes "a\nb\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string sha256Source(std::string_view text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  // The length macro includes the terminating zero, which the conversion to std::string below
  // relies on.
  char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(base64) + "'";
}

}  // namespace talvera::pack
