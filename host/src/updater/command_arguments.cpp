/*
 * Reads optional arguments from a JSON object, checks their types and returns typed values or a
 * BadArgument error naming the key. A missing key and an explicit null both count as not given.
 * Request options are read in the order headers, timeout, proxy, and the first bad one ends the
 * reading.
 */
#include "updater/command_arguments.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace talvera::updater {
namespace {

Error badArgument(std::string_view key, std::string_view expected) {
  return fail(ErrorCause::BadArgument,
              "invalid argument `" + std::string(key) + "`: expected " + std::string(expected));
}

// The result points into args, so it is valid only while args lives unchanged.
const nlohmann::json* present(const nlohmann::json& args, const char* key) {
  const auto it = args.find(key);
  return it == args.end() || it->is_null() ? nullptr : &*it;
}

// RFC 9110 token characters, so a name can never end the header line early.
bool isHeaderName(std::string_view name) {
  constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
  // The empty check is needed because all_of accepts an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           extra.find(c) != std::string_view::npos;
  });
}

bool isHeaderValue(std::string_view value) {
  // The explicit length of 3 keeps the null character in the set; without it the view would end
  // before it. Refusing line breaks stops a value from starting another header line.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

Result<Header> readHeader(const std::string& name, const nlohmann::json& value) {
  if (!value.is_string()) return badArgument("headers", "text header values");
  const auto& text = value.get_ref<const std::string&>();
  if (!isHeaderName(name) || !isHeaderValue(text)) return badArgument("headers", "valid header names and values");
  return Header{name, text};
}

// A list of [name, value] pairs, or an object from names to values.
Result<std::vector<Header>> readHeaders(const nlohmann::json& args) {
  std::vector<Header> headers;
  const auto* given = present(args, "headers");
  if (given == nullptr) return headers;
  // Object keys are unique, so a caller who needs the same header name twice has to use the list
  // form.
  if (given->is_object()) {
    for (const auto& [name, value] : given->items()) {
      auto header = readHeader(name, value);
      if (!header) return header.failure();
      headers.push_back(std::move(header).value());
    }
    return headers;
  }
  if (!given->is_array()) return badArgument("headers", "a list of [name, value] pairs");
  for (const auto& pair : *given) {
    // The name's type is checked here so that the get below cannot throw; readHeader checks the
    // value's type.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
      return badArgument("headers", "a list of [name, value] pairs");
    }
    auto header = readHeader(pair[0].get<std::string>(), pair[1]);
    if (!header) return header.failure();
    headers.push_back(std::move(header).value());
  }
  return headers;
}

}  // namespace

Result<RequestOptions> readRequestOptions(const nlohmann::json& args) {
  RequestOptions options;
  auto headers = readHeaders(args);
  if (!headers) return headers.failure();
  options.headers = std::move(headers).value();
  if (const auto* timeout = present(args, "timeout")) {
    // 5000 passes, while -1, 2.5 and "5000" are refused. The limit is compared as a 64-bit number
    // before the conversion, so a value too large for long is refused rather than cut; where long
    // has 32 bits, the highest accepted value is 2147483647.
    if (!timeout->is_number_unsigned() || timeout->get<std::uint64_t>() > std::numeric_limits<long>::max()) {
      return badArgument("timeout", "a whole number of milliseconds");
    }
    options.timeoutMilliseconds = timeout->get<long>();
  }
  auto proxy = readOptionalText(args, "proxy");
  if (!proxy) return proxy.failure();
  options.proxy = std::move(proxy).value();
  return options;
}

// An empty text counts as given and is returned as such; only a missing or null value gives an
// empty optional.
Result<std::optional<std::string>> readOptionalText(const nlohmann::json& args, const char* key) {
  const auto* value = present(args, key);
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return badArgument(key, "a text");
  return std::optional<std::string>(value->get<std::string>());
}

Result<std::optional<bool>> readOptionalFlag(const nlohmann::json& args, const char* key) {
  const auto* value = present(args, key);
  if (value == nullptr) return std::optional<bool>();
  // Nothing is converted: 0, 1 and "true" are refused.
  if (!value->is_boolean()) return badArgument(key, "true or false");
  return std::optional<bool>(value->get<bool>());
}

}  // namespace talvera::updater
