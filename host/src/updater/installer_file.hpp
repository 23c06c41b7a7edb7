#pragma once
// Writes the installer into a fresh private folder of the temporary directory. Names are built
// here from the product name and the (already validated) version, never from the download.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "common/result.hpp"
#include "updater/installer_payload.hpp"

namespace talvera::updater {

// Creates "<tempDir>/<product>-<version>-updater-XXXXXX" (mode 0700, random suffix) and in it,
// exclusively, "<product>-<version>-installer.exe" or ".msi" holding `bytes`. Returns the file's path.
Result<std::filesystem::path> writeInstallerFile(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version, InstallerKind kind,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace talvera::updater
