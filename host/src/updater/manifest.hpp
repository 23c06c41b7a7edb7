#pragma once
// The update manifest ("latest.json") and the choice of the installer entry for this program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/result.hpp"
#include "updater/rfc3339.hpp"
#include "updater/semver.hpp"

namespace talvera::updater {

using Json = nlohmann::json;

struct Manifest {
  Version version;
  std::optional<std::string> notes;
  std::optional<DateTime> pubDate;
  Json raw;  // the whole manifest as received, for the choice of the installer entry
};

// Where to download the installer and the Base64 signature that must match it.
struct InstallerEntry {
  std::string url;
  std::string signature;
};

// Which "platforms" keys apply: "{target}-{kind}" then "{target}"; only the target when the page
// named one.
struct PlatformChoice {
  std::string target;
  std::string installerKind;
  bool explicitTarget = false;
};

// Arrays and objects nested deeper than this make the manifest unreadable.
inline constexpr std::size_t kMaxManifestDepth = 64;

// Reads the manifest; fails when it nests deeper than kMaxManifestDepth, with the JSON reader's
// text (for any fault it finds, numbers out of range included) or with the text of the first bad
// field. Never throws.
Result<Manifest> parseManifest(std::string_view body);

// The entry for this program: from "platforms" when present, otherwise the flat "url" and
// "signature" fields.
Result<InstallerEntry> chooseInstallerEntry(const Json& raw, const PlatformChoice& choice);

}  // namespace talvera::updater
