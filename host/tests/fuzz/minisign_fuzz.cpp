// Fuzzes signature checking and the signed release it carries. Mode 0: any signature text is
// refused by the shipped key (whose secret is not here) and read without a crash by a key made
// in-process. Mode 1: the input is a trusted comment, signed in-process with that key, so every
// run reaches the trusted-comment path: a plain one-line comment verifies and comes back as
// signed, and reading and checking the release it names never crashes.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.hpp"
#include "updater/minisign.hpp"
#include "updater/signed_release.hpp"

namespace {

using namespace talvera::updater;
using talvera::fuzz::require;

// Base64 of a minisign public-key file (the shipped default key).
constexpr std::string_view kShippedKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgQTk0OTdGRTdBRUMzRUI3NwpSV1IzNjhPdTUzOUpxWW5CeXFKZGRiVi9IcnBFY2dTbE9FL3JvV2E3aGJOY1V2YTFzeXNqWkJGcwo=";
const std::vector<std::uint8_t> kFile = {'M', 'Z', 0, 1, 2, 3};
constexpr std::array<std::uint8_t, 8> kKeyId = {1, 2, 3, 4, 5, 6, 7, 8};

std::string toBase64(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();
  return text;
}

// A key pair from a fixed seed, and its public-key file as the build setting holds it.
struct InProcessKey {
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secretKey{};
  MinisignPublicKey parsed;

  InProcessKey() {
    require(sodium_init() >= 0);
    std::array<std::uint8_t, crypto_sign_SEEDBYTES> seed{};
    seed.fill(7);
    crypto_sign_seed_keypair(publicKey.data(), secretKey.data(), seed.data());
    std::string line = "Ed";
    line.append(kKeyId.begin(), kKeyId.end());
    line.append(publicKey.begin(), publicKey.end());
    const auto key = parseMinisignPublicKey(toBase64("untrusted comment: fuzz key\n" + toBase64(line) + "\n"));
    require(key.ok());
    parsed = key.value();
  }

  std::string sign(std::string_view bytes) const {
    std::array<std::uint8_t, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                         secretKey.data());
    return {signature.begin(), signature.end()};
  }

  // The Base64 of a signature file for kFile with `comment` as its trusted comment.
  std::string signatureFile(std::string_view comment) const {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), kFile.data(), kFile.size(), nullptr, 0);
    const std::string fileSignature = sign({reinterpret_cast<const char*>(digest.data()), digest.size()});
    std::string line = "ED";
    line.append(kKeyId.begin(), kKeyId.end());
    line += fileSignature;
    const std::string global = sign(fileSignature + std::string(comment));
    return toBase64("untrusted comment: fuzz\n" + toBase64(line) + "\ntrusted comment: " + std::string(comment) +
                    "\n" + toBase64(global) + "\n");
  }
};

bool isPlainLine(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte >= 0x7F) return false;
  }
  return true;
}

void checkRelease(std::string_view comment) {
  const auto release = readSignedRelease(comment);
  if (!release) return;
  Update update;
  update.currentVersion = "1.0.2";
  update.manifest.version = parseReleaseVersion("1.0.3").value();
  update.target = "windows-x86_64";
  checkSignedRelease(release.value(), update, "Talvera");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto shipped = parseMinisignPublicKey(kShippedKey);
  static const InProcessKey key;
  require(shipped.ok());
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    require(!verifyMinisign(shipped.value(), kFile, input));
    const auto verified = verifyMinisign(key.parsed, kFile, input);
    if (verified) checkRelease(verified.value());
    return 0;
  }
  const auto verified = verifyMinisign(key.parsed, kFile, key.signatureFile(input));
  if (isPlainLine(input)) require(verified && verified.value() == input);
  if (verified) checkRelease(verified.value());
  return 0;
}
