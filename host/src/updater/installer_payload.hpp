#pragma once
// What a verified download holds: an executable installer, an MSI package, or a zip archive
// that carries one of them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace talvera::updater {

enum class InstallerKind { Executable, MsiPackage, DebianPackage };

// The extension the installer file is written under, so the system knows what opens it.
std::string_view installerExtension(InstallerKind kind);

struct InstallerPayload {
  InstallerKind kind = InstallerKind::Executable;
  std::vector<std::uint8_t> bytes;  // the installer itself (taken out of the archive for a zip)
};

// Decides the kind from the first bytes: "MZ", the compound-file signature D0 CF 11 E0 A1 B1 1A E1,
// or "PK" with the first ".exe" or ".msi" entry (of at most maxEntrySize bytes) taken out.
Result<InstallerPayload> readInstallerPayload(std::span<const std::uint8_t> download, std::uint64_t maxEntrySize);

}  // namespace talvera::updater
