/*
 * Reads the release and file name from a trusted comment and compares them with an update.
 * readSignedRelease collects the two fields, and checkSignedRelease tests version, then age, then
 * file name, stopping at the first mismatch. The comment should come from a verified signature, as
 * nothing here checks one.
 */
#include "updater/signed_release.hpp"

#include <algorithm>

namespace talvera::updater {
namespace {

constexpr std::string_view kUnnamed =
    "The installer's signature does not say which release it is: its trusted comment needs one `version:` "
    "and one `file:`";

// Sets `field` from "name:value"; false when it was already set.
bool take(std::string& field, std::string_view value) {
  if (!field.empty()) return false;
  field = std::string(value);
  return true;
}

}  // namespace

Result<SignedRelease> readSignedRelease(std::string_view trustedComment) {
  SignedRelease release;
  bool duplicate = false;
  std::size_t start = 0;
  // min turns a missing tab into the end of the text, so the last field is read too; start then
  // becomes size + 1 and ends the loop.
  while (start <= trustedComment.size()) {
    const auto end = std::min(trustedComment.find('\t', start), trustedComment.size());
    const auto field = trustedComment.substr(start, end - start);
    const auto colon = field.find(':');
    if (colon != std::string_view::npos) {
      const auto name = field.substr(0, colon);
      // The split is at the first colon, so further colons stay in the value.
      const auto value = field.substr(colon + 1);
      if (name == "version" && !value.empty()) duplicate |= !take(release.version, value);
      if (name == "file" && !value.empty()) duplicate |= !take(release.file, value);
    }
    start = end + 1;
  }
  if (duplicate || release.version.empty() || release.file.empty()) {
    return fail(ErrorCause::SignedRelease, std::string(kUnnamed));
  }
  return release;
}

std::string signedFileName(std::string_view product, std::string_view target) {
  return std::string(product) + "-" + std::string(target);
}

bool namesProductAndTarget(std::string_view file, std::string_view product, std::string_view target) {
  const std::string name = signedFileName(product, target);
  // The character after the name must be a dot, so "app-linux.deb" matches "app-linux" but
  // "app-linux2.deb" does not. The index is in range because a file that starts with the name and
  // differs from it is longer.
  return file == name || (file.starts_with(name) && file[name.size()] == '.');
}

Status checkSignedRelease(const SignedRelease& release, const Update& update, std::string_view product) {
  const auto version = parseReleaseVersion(release.version);
  if (!version) {
    return fail(ErrorCause::SignedRelease,
                "The installer is signed with a version that is not valid: " + version.error());
  }
  const auto& announced = update.manifest.version;
  // Build text counts in this comparison, so 1.2.0+1 does not pass for 1.2.0.
  if (compareVersions(version.value(), announced) != 0) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as version " + version.value().text() +
                                               ", not as the announced version " + announced.text());
  }
  const auto current = parseVersion(update.currentVersion);
  if (!current) return current.failure();
  // An equal version is refused as well as an older one, unless the update carries
  // allowDowngrades.
  if (!update.allowDowngrades && compareVersions(version.value(), current.value()) <= 0) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as version " + version.value().text() +
                                               ", which is not newer than the running version " +
                                               current.value().text());
  }
  if (!namesProductAndTarget(release.file, product, update.target)) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as `" + release.file +
                                               "`, not as an installer of " + std::string(product) + " for " +
                                               update.target);
  }
  return Done{};
}

}  // namespace talvera::updater
