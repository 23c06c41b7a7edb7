/*
 * Builds endpoint addresses from templates and answers questions about addresses by looking at
 * their text, with no URL parser and no network access. fillUrlTemplate makes two passes over a
 * copy of the template, and percentEncode treats each value before it goes in.
 */
#include "updater/url_template.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace talvera::updater {
namespace {

std::string percentEncode(std::string_view value) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  // Unsigned, because isalnum is undefined for negative values and `c >> 4` must stay within 0 to
  // 15. Example: '+' is 0x2B, so "1.0+5" becomes "1.0%2B5".
  for (const unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 0x0F];
    }
  }
  return encoded;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Continues behind the inserted text, so a value that contains `from` is not replaced again
    // without end.
    at += to.size();
  }
}

}  // namespace

std::string fillUrlTemplate(std::string_view urlTemplate, const TemplateValues& values) {
  const std::array<std::pair<std::string_view, const std::string*>, 4> variables = {{
      {"current_version", &values.currentVersion},
      {"target", &values.target},
      {"arch", &values.arch},
      {"bundle_type", &values.bundleType},
  }};
  std::string url(urlTemplate);
  for (const auto& [name, value] : variables) {
    // The match is case-sensitive: a template with "%7b%7b" is left as it is.
    replaceAll(url, "%7B%7B" + std::string(name) + "%7D%7D", percentEncode(*value));
  }
  for (const auto& [name, value] : variables) {
    // percentEncode turns braces into %7B and %7D, so an inserted value brings no brace into the
    // text.
    replaceAll(url, "{{" + std::string(name) + "}}", percentEncode(*value));
  }
  return url;
}

bool isHttpsUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

bool hasReservedInvalidHost(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  auto host = url.substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  host = host.substr(0, host.find(':'));
  while (host.ends_with('.')) host.remove_suffix(1);
  std::string lower(host);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The leading dot demands a whole label: "notinvalid" does not match.
  return lower == "invalid" || lower.ends_with(".invalid");
}

}  // namespace talvera::updater
