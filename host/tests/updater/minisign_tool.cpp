/*
 * Runs the minisign program as a child process to make key pairs and signatures, and returns the
 * files it writes as Base64 text. A key has to be made first, because signing reads the secret key
 * file whose path the key record holds. Both steps append the program's output to a minisign.log
 * and throw when it does not end with status 0.
 */
#include "minisign_tool.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "test_support.hpp"

namespace talvera::updater::test {

std::string toBase64(const std::string& bytes) {
  // The macro's length counts the NUL that sodium_bin2base64 writes: 3 bytes give 4 characters
  // plus 1, so the buffer is 5 long until the resize below.
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

MinisignKey makeMinisignKey(const std::filesystem::path& folder, const std::string& name) {
  const auto secret = folder / (name + ".key");
  const auto pub = folder / (name + ".pub");
  // -W makes a key without a password; a prompt could not be answered, since runProgram ties
  // standard input to /dev/null.
  const int status = runProgram({MINISIGN_PROGRAM, "-G", "-W", "-s", secret.string(), "-p", pub.string()},
                                folder / "minisign.log");
  if (status != 0) throw std::runtime_error("minisign -G failed");
  return {secret, toBase64(readFile(pub))};
}

std::string signWithMinisign(const MinisignKey& key, const std::filesystem::path& file,
                             const std::string& trustedComment, bool legacy) {
  const auto signature = file.string() + ".minisig";
  std::vector<std::string> argv{MINISIGN_PROGRAM, "-S", "-s", key.secretKeyFile.string(), "-m", file.string(),
                                "-x", signature, "-t", trustedComment};
  if (legacy) argv.push_back("-l");
  if (runProgram(argv, file.parent_path() / "minisign.log") != 0) throw std::runtime_error("minisign -S failed");
  return toBase64(readFile(signature));
}

}  // namespace talvera::updater::test
