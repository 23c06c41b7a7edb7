#pragma once
// What a verified download holds: an executable installer, an MSI package, or a zip archive
// that carries one of them.
#include <cstdint>
#include <filesystem>
#include <functional>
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

// What a download is, from its first bytes: "MZ" an executable, the compound-file signature
// D0 CF 11 E0 A1 B1 1A E1 an MSI package, an ar archive starting with "debian-binary" a Debian
// package, or "PK" a zip archive that holds the installer.
struct DownloadKind {
  bool zipArchive = false;
  InstallerKind installer = InstallerKind::Executable;  // when not an archive
};
inline constexpr std::size_t kDownloadKindBytes = 21;  // the most first bytes the kind needs
Result<DownloadKind> downloadKindOf(std::span<const std::uint8_t> firstBytes);

// Receives an installer taken out of an archive, in pieces, in order.
using PieceWriter = std::function<Status(std::span<const std::uint8_t>)>;

// Takes the first ".exe" or ".msi" entry (of at most maxEntrySize bytes) out of the zip file
// `archive`, a piece at a time; gives the installer's kind.
Result<InstallerKind> extractInstallerEntry(const std::filesystem::path& archive, std::uint64_t maxEntrySize,
                                            const PieceWriter& write);

// The same choice over a download held in memory.
Result<InstallerPayload> readInstallerPayload(std::span<const std::uint8_t> download, std::uint64_t maxEntrySize);

}  // namespace talvera::updater
