/*
 * Reduces a URL to a table key in a fixed order: cut, strip the origin, decode, repair the UTF-8,
 * then rebuild from components. Cutting before decoding keeps an escaped "?" (%3F) in the path,
 * and decoding before splitting makes an escaped "/" (%2F) a separator.
 */
#include "assets/request_path.hpp"

#include <vector>

namespace talvera::assets {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decodePercentBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text. A malformed escape such as "%zz" or a final "%4" is
    // copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

// length is at least 1 even when valid is false, so the loop that consumes sequences always
// advances.
struct Sequence {
  std::size_t length;
  bool valid;
};

// The UTF-8 sequence at the start of text. An ill-formed one is cut at its first wrong byte
// (its maximal subpart), so each such subpart becomes one U+FFFD as text decoders do.
Sequence nextSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true};
  std::size_t expected = 0;
  // These bounds apply to the second byte only. The narrower ones below shut out overlong forms
  // (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    expected = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    expected = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    expected = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t i = 1;
  for (; i < expected && i < text.size(); ++i) {
    const unsigned char lo = i == 1 ? low : 0x80;
    const unsigned char hi = i == 1 ? high : 0xBF;
    // For E2 82 41 the third byte fails at i = 2, so two bytes become one U+FFFD and the "A" is
    // read next.
    if (byte(i) < lo || byte(i) > hi) return {i, false};
  }
  return {i, i == expected};
}

std::string replaceInvalidUtf8(std::string_view bytes) {
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const Sequence sequence = nextSequence(bytes);
    if (sequence.valid) {
      text.append(bytes.substr(0, sequence.length));
    } else {
      text.append(replacement);
    }
    bytes.remove_prefix(sequence.length);
  }
  return text;
}

std::string_view cutQueryAndFragment(std::string_view url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string_view::npos ? url : url.substr(0, cut);
}

}  // namespace

std::string percentDecode(std::string_view text) { return replaceInvalidUtf8(decodePercentBytes(text)); }

std::string_view requestPath(std::string_view url, std::string_view origin) {
  url = cutQueryAndFragment(url);
  // An address outside the origin gives an empty path, which requestKey turns into /index.html.
  if (!url.starts_with(origin)) return {};
  return url.substr(origin.size());
}

std::string requestKey(std::string_view url, std::string_view origin) {
  std::string_view path = requestPath(url, origin);
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string decoded = percentDecode(path);
  if (decoded.empty()) {
    decoded = "index.html";
  } else if (decoded.front() == '/') {
    decoded.erase(0, 1);
  }
  std::string key;
  std::size_t start = 0;
  while (start <= decoded.size()) {
    const auto end = std::min(decoded.find('/', start), decoded.size());
    const std::string_view component = std::string_view(decoded).substr(start, end - start);
    // Empty components vanish, so "a//b" gives "/a/b".
    if (!component.empty()) {
      key += '/';
      if (component == ".") {
        key += "./";
      } else if (component == "..") {
        // The added slash makes "a/../b" into "/a/..//b"; nothing is resolved upwards.
        key += "../";
      } else {
        key += component;
      }
    }
    start = end + 1;
  }
  // No component is left for a path such as "//", and the key is then "/".
  return key.empty() ? "/" : key;
}

}  // namespace talvera::assets
