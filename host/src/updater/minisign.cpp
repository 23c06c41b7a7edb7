/*
 * Checks minisign signatures with libsodium. A public key comes in through parseMinisignPublicKey;
 * the file's bytes go through a MinisignHasher, built once per file, fed with add() in file order
 * and closed by finish(). verifyMinisignDigest then decodes the signature text, splits it into its
 * four lines and accepts it only if the algorithm, the key id and two Ed25519 signatures all
 * match. verifyMinisign is the same path for data already in memory. Failures come back as Result
 * errors, and the trusted comment is handed out only after both signatures hold.
 */
#include "updater/minisign.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sodium.h>

#include "updater/base64.hpp"

namespace talvera::updater {
namespace {

constexpr std::string_view kInvalidEncoding = "Invalid encoding in minisign data";
constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::size_t kAlgorithmSize = 2;
constexpr std::size_t kKeyIdSize = 8;

struct SignatureFile {
  // The first two decoded bytes: "ED" is accepted, "Ed" gets its own refusal in
  // verifyMinisignDigest.
  std::string algorithm;
  std::array<std::uint8_t, kKeyIdSize> keyId{};
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  std::string trustedComment;
  // Covers the 64 bytes of `signature` followed by the trusted comment, not the file itself.
  std::array<std::uint8_t, crypto_sign_BYTES> globalSignature{};
};

// The views point into `text`, which must outlive them. Empty lines are kept, so fixed indexes
// hold, but a final newline adds no line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> result;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.push_back(line);
    // On a last line without a newline this becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return result;
}

// Signature files are text: well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) without NUL bytes.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    std::uint32_t point = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at 0xC2; leads
    // above 0xF4 would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    // The bytes left include the lead, so they must outnumber `extra`; this keeps the loop below
    // from reading past the end.
    if (text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      point = (point << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 9F BF yields 0x7FF, below the 0x800
    // a three-byte sequence must reach, and ED A0 80 yields the surrogate 0xD800.
    const std::uint32_t smallest = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Decodes a Base64 line of minisign data that must hold exactly `size` bytes.
Result<std::string> decodeField(std::string_view line, std::size_t size) {
  auto bytes = decodeBase64(line);
  // Callers copy from fixed offsets without checking again, so the length must match exactly, not
  // merely be enough.
  if (!bytes || bytes.value().size() != size) return fail(std::string(kInvalidEncoding));
  return bytes;
}

// Lines in order: untrusted comment, signature, trusted comment, global signature. Lines after the
// fourth are ignored. Nothing is verified here; the result is only taken apart.
Result<SignatureFile> parseSignatureFile(std::string_view text) {
  const auto parts = lines(text);
  // The count is tested first, so the indexes that follow exist.
  if (parts.size() < 4 || !parts[0].starts_with(kUntrustedPrefix) || !parts[2].starts_with(kTrustedPrefix)) {
    return fail(std::string(kInvalidEncoding));
  }
  // 2 + 8 + 64 = 74 bytes: algorithm, key id, signature.
  const auto signatureLine = decodeField(parts[1], kAlgorithmSize + kKeyIdSize + crypto_sign_BYTES);
  if (!signatureLine) return signatureLine.failure();
  const auto globalLine = decodeField(parts[3], crypto_sign_BYTES);
  if (!globalLine) return globalLine.failure();

  SignatureFile file;
  const auto& bytes = signatureLine.value();
  file.algorithm = bytes.substr(0, kAlgorithmSize);
  std::memcpy(file.keyId.data(), bytes.data() + kAlgorithmSize, kKeyIdSize);
  std::memcpy(file.signature.data(), bytes.data() + kAlgorithmSize + kKeyIdSize, crypto_sign_BYTES);
  // The prefix is dropped because the global signature covers only the text after it.
  file.trustedComment = std::string(parts[2].substr(kTrustedPrefix.size()));
  std::memcpy(file.globalSignature.data(), globalLine.value().data(), crypto_sign_BYTES);
  return file;
}

std::string undecodableSignature(std::string_view signature) {
  return "The signature " + std::string(signature) +
         " could not be decoded as Base64 text. It must be the contents of the .minisig signature file made by "
         "the release tooling, as a string.";
}

}  // namespace

// The argument is Base64 of the whole key file, whose key line is Base64 again, so decoding
// happens twice. The comment line may be absent: a file with the key line alone is read too.
Result<MinisignPublicKey> parseMinisignPublicKey(std::string_view base64OfKeyFile) {
  const auto file = decodeBase64(base64OfKeyFile);
  if (!file) return file.failure();
  auto parts = lines(file.value());
  if (!parts.empty() && parts[0].starts_with(kUntrustedPrefix)) parts.erase(parts.begin());
  if (parts.empty()) return fail(std::string(kInvalidEncoding));
  // 2 + 8 + 32 = 42 bytes: algorithm, key id, Ed25519 key.
  const auto bytes = decodeField(parts[0], kAlgorithmSize + kKeyIdSize + crypto_sign_PUBLICKEYBYTES);
  if (!bytes) return bytes.failure();
  // A key is marked "Ed" even though the signatures accepted with it are marked "ED"; the two
  // tests must not be made alike.
  if (bytes.value().substr(0, kAlgorithmSize) != "Ed") {
    return fail("Unexpected signature algorithm");
  }

  MinisignPublicKey key;
  std::memcpy(key.keyId.data(), bytes.value().data() + kAlgorithmSize, kKeyIdSize);
  std::memcpy(key.key.data(), bytes.value().data() + kAlgorithmSize + kKeyIdSize, crypto_sign_PUBLICKEYBYTES);
  return key;
}

MinisignHasher::MinisignHasher() {
  // The header reserves plain bytes for the state, so the build must stop if libsodium's own type
  // outgrows them.
  static_assert(sizeof(crypto_generichash_state) <= sizeof(state_));
  // Picks the fastest hash code for this processor; the portable code serves if it cannot.
  [[maybe_unused]] const int started = sodium_init();
  // No key is used. The output length, 64 bytes, is part of BLAKE2b's starting state, so it must
  // equal the size finish() asks for.
  crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(state_.data()), nullptr, 0,
                          crypto_generichash_BYTES_MAX);
}

// Only the order of the bytes counts, not where the pieces are cut: "ab" then "c" gives the digest
// of "abc".
void MinisignHasher::add(std::span<const std::uint8_t> piece) {
  crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(state_.data()), piece.data(), piece.size());
}

// Closes the hash state, so no add() or second finish() may follow; another file needs a new
// hasher.
MinisignDigest MinisignHasher::finish() {
  MinisignDigest digest{};
  crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(state_.data()), digest.data(), digest.size());
  return digest;
}

Result<std::string> verifyMinisign(const MinisignPublicKey& publicKey, std::span<const std::uint8_t> data,
                                   std::string_view base64OfSignatureFile) {
  // sodium_init returns 1 when it has already run, so repeated calls are fine and only a negative
  // value is a failure.
  if (sodium_init() < 0) return fail("the cryptography library could not start");
  MinisignHasher hasher;
  hasher.add(data);
  return verifyMinisignDigest(publicKey, hasher.finish(), base64OfSignatureFile);
}

Result<std::string> verifyMinisignDigest(const MinisignPublicKey& publicKey, const MinisignDigest& digest,
                                         std::string_view base64OfSignatureFile) {
  if (sodium_init() < 0) return fail("the cryptography library could not start");
  const auto text = decodeBase64(base64OfSignatureFile);
  // Bad Base64 and bad text share one message, which repeats the signature as it was given.
  if (!text || !isUtf8(text.value())) return fail(undecodableSignature(base64OfSignatureFile));
  const auto parsed = parseSignatureFile(text.value());
  if (!parsed) return parsed.failure();
  const auto& file = parsed.value();

  // "ED" signs the BLAKE2b-512 digest of the file; the legacy "Ed" form signs the raw file and
  // is not accepted.
  if (file.algorithm == "Ed") {
    return fail("This signature algorithm is not supported by this implementation");
  }
  if (file.algorithm != "ED") return fail("Unexpected signature algorithm");
  // Stops before any Ed25519 work and lets the message tell a wrong key from altered data.
  if (file.keyId != publicKey.keyId) {
    return fail("The signature was created with a different key than the one provided");
  }

  // libsodium returns 0 for a valid signature. The message is the 64-byte digest, not the file's
  // content.
  if (crypto_sign_verify_detached(file.signature.data(), digest.data(), digest.size(), publicKey.key.data()) != 0) {
    return fail("The signature verification failed");
  }

  // Rebuilds the message of the global signature: the 64 raw signature bytes first, then the
  // comment. A 20-byte comment makes 84 bytes. Without this check a comment from another signature
  // could be swapped in.
  std::vector<std::uint8_t> signedComment(file.signature.begin(), file.signature.end());
  signedComment.insert(signedComment.end(), file.trustedComment.begin(), file.trustedComment.end());
  if (crypto_sign_verify_detached(file.globalSignature.data(), signedComment.data(), signedComment.size(),
                                  publicKey.key.data()) != 0) {
    return fail("The signature verification failed");
  }
  return file.trustedComment;
}

}  // namespace talvera::updater
