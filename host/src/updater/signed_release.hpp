#pragma once
// What the publisher signed about an installer, read from its signature's trusted comment
// (tab-separated "name:value" fields such as "timestamp:…", "file:…", "version:…"), and the
// check that binds a download to the update it was fetched for: no older release, no release
// of other software or for another system can pass for the announced one.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "updater/update.hpp"

namespace talvera::updater {

struct SignedRelease {
  std::string version;
  std::string file;
};

// Fails when "version:" or "file:" is missing, empty or given twice.
Result<SignedRelease> readSignedRelease(std::string_view trustedComment);

// The name the publisher signs for an installer of `product` for `target`:
// "<product>-<target>" followed by the installer's own extension (".exe", ".msi" or ".zip" for
// Windows, ".deb" for Linux).
std::string signedFileName(std::string_view product, std::string_view target, std::string_view extension);

// The extension of what a download is, from its first bytes: ".exe", ".msi", ".deb", or ".zip"
// for an archive that carries the installer.
Result<std::string> downloadExtension(std::span<const std::uint8_t> firstBytes);

// The signed version is the update's own and newer than the running one (unless the check
// allowed downgrades); the signed file names this product, the update's target and the
// extension of what was downloaded, an extension that target installs.
Status checkSignedRelease(const SignedRelease& release, const Update& update, std::string_view product,
                          std::string_view extension);

}  // namespace talvera::updater
