/*
 * Ties a downloaded installer to the update it was fetched for. readSignedRelease takes the
 * version and file name out of a trusted comment, downloadExtension finds the kind of file from
 * its bytes, and checkSignedRelease holds both against the announced version, the running version,
 * the product and the target. No signature is checked here, so the comment must come from a
 * verification that succeeded.
 */
#include "updater/signed_release.hpp"

#include <algorithm>

#include "updater/installer_payload.hpp"

namespace talvera::updater {
namespace {

constexpr std::string_view kUnnamed =
    "The installer's signature does not say which release it is: its trusted comment needs one `version:` "
    "and one `file:`";

// Sets `field` from "name:value"; false when it was already set.
bool take(std::string& field, std::string_view value) {
  // An empty field counts as not set, so callers must not pass an empty value; one would go
  // unnoticed and leave room for a second.
  if (!field.empty()) return false;
  field = std::string(value);
  return true;
}

// The installer kinds a system opens: Windows runs executables and MSI packages (also from a
// zip archive); Linux installs Debian packages.
bool installsOn(std::string_view target, std::string_view extension) {
  if (target.starts_with("windows-")) return extension == ".exe" || extension == ".msi" || extension == ".zip";
  if (target.starts_with("linux-")) return extension == ".deb";
  return false;
}

}  // namespace

// Fields may come in any order and unknown names are skipped. A repeated name fails even when both
// values agree, so "version:1.0.3" given twice is refused.
Result<SignedRelease> readSignedRelease(std::string_view trustedComment) {
  SignedRelease release;
  bool duplicate = false;
  std::size_t start = 0;
  while (start <= trustedComment.size()) {
    // Without another tab the search gives npos, and the minimum makes the field run to the end;
    // `start` then becomes size + 1 and the loop ends.
    const auto end = std::min(trustedComment.find('\t', start), trustedComment.size());
    const auto field = trustedComment.substr(start, end - start);
    // Splits at the first colon, so a value may contain more: "file:a:b" has the value "a:b".
    const auto colon = field.find(':');
    if (colon != std::string_view::npos) {
      const auto name = field.substr(0, colon);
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

// "app", "linux-x86_64" and ".deb" give "app-linux-x86_64.deb". checkSignedRelease compares this
// exactly, upper and lower case included.
std::string signedFileName(std::string_view product, std::string_view target, std::string_view extension) {
  return std::string(product) + "-" + std::string(target) + std::string(extension);
}

Result<std::string> downloadExtension(std::span<const std::uint8_t> firstBytes) {
  const auto kind = downloadKindOf(firstBytes);
  if (!kind) return kind.failure();
  // An archive counts as ".zip" whatever installer it carries, because the signed name is that of
  // the downloaded file.
  if (kind.value().zipArchive) return std::string(".zip");
  return std::string(installerExtension(kind.value().installer));
}

Status checkSignedRelease(const SignedRelease& release, const Update& update, std::string_view product,
                          std::string_view extension) {
  // Leading "v"s are dropped, so a comment with "v1.0.3" matches an announced 1.0.3 once both are
  // written back as text.
  const auto version = parseReleaseVersion(release.version);
  if (!version) {
    return fail(ErrorCause::SignedRelease,
                "The installer is signed with a version that is not valid: " + version.error());
  }
  const auto& announced = update.manifest.version;
  // The very version announced, build metadata included: precedence alone would let
  // "1.0.3+b" pass for "1.0.3".
  if (version.value().text() != announced.text()) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as version " + version.value().text() +
                                               ", not as the announced version " + announced.text());
  }
  const auto current = parseVersion(update.currentVersion);
  if (!current) return current.failure();
  // Equal precedence is refused as well: running 1.0.3 does not accept 1.0.3+b unless downgrades
  // are allowed.
  if (!update.allowDowngrades && compareVersions(version.value(), current.value()) <= 0) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as version " + version.value().text() +
                                               ", which is not newer than the running version " +
                                               current.value().text());
  }
  // The name alone is not enough: "app-linux-x86_64.exe" could match its own parts, yet a Linux
  // target does not install ".exe".
  if (!installsOn(update.target, extension) || release.file != signedFileName(product, update.target, extension)) {
    return fail(ErrorCause::SignedRelease, "The installer is signed as `" + release.file +
                                               "`, not as an installer of " + std::string(product) + " for " +
                                               update.target);
  }
  return Done{};
}

}  // namespace talvera::updater
