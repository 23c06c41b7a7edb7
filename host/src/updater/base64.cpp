/*
 * Decodes padded standard Base64 with libsodium and, when the library refuses a text, scans it
 * again to word the reason. The scan never decides whether a text is valid; it only explains a
 * refusal.
 */
#include "updater/base64.hpp"

#include <sodium.h>

namespace talvera::updater {
namespace {

int symbolValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string symbolAt(std::string_view what, std::string_view text, std::size_t offset) {
  // The cast prints bytes above 127 as positive numbers even where char is signed.
  return std::string(what) + " " + std::to_string(static_cast<unsigned char>(text[offset])) + ", offset " +
         std::to_string(offset) + ".";
}

// libsodium only says that decoding failed; this finds the first reason, in reading order.
std::string diagnose(std::string_view text) {
  const auto padding = text.find('=');
  const auto data = text.substr(0, padding);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (symbolValue(data[i]) < 0) return symbolAt("Invalid symbol", text, i);
  }
  if (padding != std::string_view::npos) {
    for (std::size_t i = padding; i < text.size(); ++i) {
      if (text[i] != '=') return symbolAt("Invalid symbol", text, i);
    }
  }
  // One leftover symbol carries 6 bits, too few for a byte.
  if (data.size() % 4 == 1) return "Invalid input length: " + std::to_string(text.size());
  if (text.size() % 4 != 0 || text.size() - data.size() > 2) return "Invalid padding";
  // The unused low bits of the last symbol must be zero.
  const int unusedBits = data.size() % 4 == 2 ? 4 : data.size() % 4 == 3 ? 2 : 0;
  // For "QR==", two symbols leave 4 unused bits; R is 17 and 17 & 15 is 1, so R is reported at
  // offset 1.
  if (unusedBits > 0 && (symbolValue(data.back()) & ((1 << unusedBits) - 1)) != 0) {
    return symbolAt("Invalid last symbol", text, data.size() - 1);
  }
  return "Invalid padding";
}

}  // namespace

Result<std::string> decodeBase64(std::string_view text) {
  // A repeated sodium_init returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) return fail("the cryptography library could not start");
  // Three bytes per group of four symbols, plus three for an incomplete group: 8 symbols get 9
  // bytes, later cut to the decoded length.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const int status = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                       text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  if (status != 0) return fail(diagnose(text));
  bytes.resize(length);
  return bytes;
}

}  // namespace talvera::updater
