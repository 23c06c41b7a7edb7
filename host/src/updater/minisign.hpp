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

// Checks `data` against the Base64 of a minisign signature file; gives the verified trusted
// comment (the text after "trusted comment: "), which the publisher signed with the file.
Result<std::string> verifyMinisign(const MinisignPublicKey& publicKey, std::span<const std::uint8_t> data,
                                   std::string_view base64OfSignatureFile);

}  // namespace talvera::updater
