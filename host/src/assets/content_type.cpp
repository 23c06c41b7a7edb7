/*
 * Chooses a content type from fixed tables, trying binary signatures, then HTML markup, then the
 * path's extension. The views returned point at literals, so they stay valid after the body is
 * gone.
 */
#include "assets/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace talvera::assets {
namespace {

// A prefix may contain zero bytes, so the icon entry states its length. Without it the view would
// end at the first zero, be empty and match every body.
struct Signature {
  std::string_view prefix;
  std::string_view type;
};

// Binary formats recognised by their leading bytes.
constexpr std::array kSignatures{
    Signature{std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    Signature{"wOFF", "application/font-woff"},
    Signature{"wOF2", "application/font-woff"},
    Signature{"\x89PNG\r\n\x1a\n", "image/png"},
    Signature{"GIF87a", "image/gif"},
    Signature{"GIF89a", "image/gif"},
    Signature{"\xFF\xD8\xFF", "image/jpeg"},
    Signature{"%PDF-", "application/pdf"},
};

// Leading markup that makes a body an HTML document, compared without case after white space.
constexpr std::array kHtmlStarts{
    std::string_view("<!doctype html"), std::string_view("<html"), std::string_view("<head"),
    std::string_view("<body"), std::string_view("<script"), std::string_view("<!--"),
};

// Only text is lowered, so prefix must already be in lower case. The cast keeps bytes above 0x7F
// from reaching tolower as negative values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
    return p == std::tolower(static_cast<unsigned char>(t));
  });
}

bool looksLikeHtml(std::string_view body) {
  // A UTF-8 byte order mark is not white space to the search below, so it is dropped first.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  const auto first = body.find_first_not_of(" \t\r\n\f");
  if (first == std::string_view::npos) return false;
  body.remove_prefix(first);
  return std::any_of(kHtmlStarts.begin(), kHtmlStarts.end(), [&](std::string_view start) {
    if (!startsWithNoCase(body, start)) return false;
    // The tag name must end there: "<html>" or "<html lang…>", not "<htmlx".
    if (start == "<!--") return true;
    // A body that ends right after the tag name is not taken as HTML: "<html" fails, "<html>"
    // passes.
    if (body.size() == start.size()) return false;
    const char next = body[start.size()];
    return next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\f';
  });
}

struct ExtensionType {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array kExtensions{
    ExtensionType{"bin", "application/octet-stream"}, ExtensionType{"css", "text/css"},
    ExtensionType{"less", "text/css"},                ExtensionType{"sass", "text/css"},
    ExtensionType{"styl", "text/css"},                ExtensionType{"csv", "text/csv"},
    ExtensionType{"html", "text/html"},               ExtensionType{"ico", "image/vnd.microsoft.icon"},
    ExtensionType{"js", "text/javascript"},           ExtensionType{"mjs", "text/javascript"},
    ExtensionType{"json", "application/json"},        ExtensionType{"jsonld", "application/ld+json"},
    ExtensionType{"mp4", "video/mp4"},                ExtensionType{"rtf", "application/rtf"},
    ExtensionType{"svg", "image/svg+xml"},            ExtensionType{"txt", "text/plain"},
};

}  // namespace

std::optional<std::string_view> typeFromSignature(std::string_view body) {
  for (const auto& signature : kSignatures) {
    if (body.starts_with(signature.prefix)) return signature.type;
  }
  if (looksLikeHtml(body)) return "text/html";
  return std::nullopt;
}

std::string_view typeFromExtension(std::string_view path) {
  const auto dot = path.rfind('.');
  // A path without a dot and one with an unlisted extension differ: "notes" gives
  // application/octet-stream, "notes.xyz" gives text/html.
  if (dot == std::string_view::npos) return "application/octet-stream";
  const std::string_view extension = path.substr(dot + 1);
  for (const auto& entry : kExtensions) {
    if (entry.extension == extension) return entry.type;
  }
  return "text/html";
}

std::string_view contentTypeFor(std::string_view requestPath, std::string_view body) {
  // SVG is markup and may open with "<!--", which the signature check would report as text/html,
  // so the extension decides before the body is looked at.
  if (requestPath.ends_with(".svg")) return typeFromExtension(requestPath);
  if (const auto signed_ = typeFromSignature(body)) return *signed_;
  return typeFromExtension(requestPath);
}

}  // namespace talvera::assets
