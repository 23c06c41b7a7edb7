// Fuzzes signature checking: any signature text is refused without crashing; a made-up text
// never verifies for the fixed file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "updater/minisign.hpp"

namespace {

// Base64 of a minisign public-key file (the shipped default key).
constexpr std::string_view kPublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQTk0OTdGRTdBRUMzRUI3NwpSV1IzNjhPdTUzOUpxWW5CeXFKZGRiVi9IcnBFY2dTbE9FL3JvV2E3aGJOY1V2YTFzeXNqWkJGcwo=";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvera::updater;
  static const auto key = parseMinisignPublicKey(kPublicKey);
  if (!key) std::abort();
  static const std::uint8_t file[] = {'M', 'Z', 0, 1, 2, 3};
  const std::string_view signature(reinterpret_cast<const char*>(data), size);
  if (verifyMinisign(key.value(), file, signature)) std::abort();
  return 0;
}
