#pragma once
// Keys and signatures made by the real `minisign` command-line tool, for test fixtures.
#include <filesystem>
#include <string>

namespace talvera::updater::test {

struct MinisignKey {
  std::filesystem::path secretKeyFile;
  std::string publicKeyBase64;  // Base64 of the public-key file, as the build setting holds it
};

// A fresh key pair without a password in `folder`, files named after `name`.
MinisignKey makeMinisignKey(const std::filesystem::path& folder, const std::string& name);

// Signs `file` and returns the Base64 of the signature file, as a manifest carries it.
// `legacy` makes the old "Ed" form that signs the file itself instead of its digest.
std::string signWithMinisign(const MinisignKey& key, const std::filesystem::path& file,
                             const std::string& trustedComment = "timestamp:1700000000\tfile:installer",
                             bool legacy = false);

std::string toBase64(const std::string& bytes);

}  // namespace talvera::updater::test
