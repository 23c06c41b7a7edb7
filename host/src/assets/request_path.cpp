/*
 * Turns a request URL into the key assets are looked up by. The query and fragment are cut first,
 * then the origin, then percent escapes are decoded and the path is rebuilt from its components.
 */
#include "assets/request_path.hpp"

#include <vector>

#include "common/utf8_text.hpp"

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
    // A "%" without two hex digits after it is kept as plain text: "%4" and "%zz" stay as they
    // are, while "%41" becomes "A".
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

std::string_view cutQueryAndFragment(std::string_view url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string_view::npos ? url : url.substr(0, cut);
}

}  // namespace

std::string percentDecode(std::string_view text) { return replaceInvalidUtf8(decodePercentBytes(text)); }

std::string_view requestPath(std::string_view url, std::string_view origin) {
  url = cutQueryAndFragment(url);
  // Another origin gives an empty path, which requestKey turns into "/index.html".
  if (!url.starts_with(origin)) return {};
  return url.substr(origin.size());
}

std::string requestKey(std::string_view url, std::string_view origin) {
  std::string_view path = requestPath(url, origin);
  if (path.ends_with('/')) path.remove_suffix(1);
  // Decoding comes before the split, so "a%2Fb" gives "/a/b"; an escaped "?" was not cut and stays
  // in the key.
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
    // Empty components are dropped: "a//b" gives "/a/b".
    if (!component.empty()) {
      key += '/';
      if (component == ".") {
        key += "./";
      } else if (component == "..") {
        key += "../";
      } else {
        key += component;
      }
    }
    start = end + 1;
  }
  // Reached when only slashes were left, as for the path "%2F".
  return key.empty() ? "/" : key;
}

}  // namespace talvera::assets
