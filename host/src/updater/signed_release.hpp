#pragma once
// What the publisher signed about an installer, read from its signature's trusted comment
// (tab-separated "name:value" fields such as "timestamp:…", "file:…", "version:…"), and the
// check that binds a download to the update it was fetched for: no older release, no release
// of other software or for another system can pass for the announced one.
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
// "<product>-<target>", optionally followed by "." and the installer's extension.
std::string signedFileName(std::string_view product, std::string_view target);
bool namesProductAndTarget(std::string_view file, std::string_view product, std::string_view target);

// The signed version is the update's own and newer than the running one (unless the check
// allowed downgrades); the signed file names this product and the update's target.
Status checkSignedRelease(const SignedRelease& release, const Update& update, std::string_view product);

}  // namespace talvera::updater
