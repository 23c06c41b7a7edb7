#pragma once
// Verification of minisign signatures: Ed25519 over the BLAKE2b-512 digest of the file, and the
// second Ed25519 signature that binds the trusted comment to the first one.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/result.hpp"

namespace talvera::updater {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 32> key{};
};

// Reads the Base64 of a minisign public-key file (a comment line and a key line).
Result<MinisignPublicKey> parseMinisignPublicKey(std::string_view base64OfKeyFile);

using MinisignDigest = std::array<std::uint8_t, 64>;

// The BLAKE2b-512 digest a minisign signature covers, taken over a file given in pieces, so a
// file of any size is checked without holding it.
class MinisignHasher {
 public:
  MinisignHasher();
  void add(std::span<const std::uint8_t> piece);
  MinisignDigest finish();

 private:
  alignas(64) std::array<unsigned char, 384> state_{};  // libsodium's BLAKE2b state
};

// Checks `data` against the Base64 of a minisign signature file; gives the verified trusted
// comment (the text after "trusted comment: "), which the publisher signed with the file.
Result<std::string> verifyMinisign(const MinisignPublicKey& publicKey, std::span<const std::uint8_t> data,
                                   std::string_view base64OfSignatureFile);

// The same check for a file known by its digest (MinisignHasher).
Result<std::string> verifyMinisignDigest(const MinisignPublicKey& publicKey, const MinisignDigest& digest,
                                         std::string_view base64OfSignatureFile);

}  // namespace talvera::updater
