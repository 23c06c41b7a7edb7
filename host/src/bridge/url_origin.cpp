/*
 * Cuts a URL down to its scheme and authority in lower case, so that origins compare as plain
 * text.
 */
#include "bridge/url_origin.hpp"

#include <algorithm>
#include <cctype>

namespace talvera::bridge {

std::string urlOrigin(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
  const auto authorityStart = schemeEnd + 3;
  // Without a path, query or fragment the search gives npos, which min() turns into the end of the
  // URL.
  const auto authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
  std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
  // User info is dropped up to the last '@': "user@Host:8443" leaves "Host:8443".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty()) return {};
  std::string origin(url.substr(0, authorityStart));
  origin += authority;
  std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
  return origin;
}

}  // namespace talvera::bridge
