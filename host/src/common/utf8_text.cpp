#include "common/utf8_text.hpp"

namespace talvera {
namespace {

struct Sequence {
  std::size_t length;
  bool valid;
};

// The UTF-8 sequence at the start of text. An ill-formed one is cut at its first wrong byte
// (its maximal subpart).
Sequence nextSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true};
  std::size_t expected = 0;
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
    if (byte(i) < lo || byte(i) > hi) return {i, false};
  }
  return {i, i == expected};
}

}  // namespace

std::string replaceInvalidUtf8(std::string_view bytes) {
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const Sequence sequence = nextSequence(bytes);
    text.append(sequence.valid ? bytes.substr(0, sequence.length) : replacement);
    bytes.remove_prefix(sequence.length);
  }
  return text;
}

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Sequence sequence = nextSequence(bytes);
    if (!sequence.valid) return false;
    bytes.remove_prefix(sequence.length);
  }
  return true;
}

}  // namespace talvera
