#include "updater/installer_file.hpp"

namespace talvera::updater {

// The Windows build does not write installers yet: it needs a folder made with a random name
// under GetTempPathW and the file opened with CreateFileW(CREATE_NEW). Until then the command
// fails cleanly and nothing is written.
Result<std::filesystem::path> writeInstallerFile(const std::filesystem::path& /*tempDir*/, std::string_view product,
                                                 std::string_view /*version*/, InstallerKind /*kind*/,
                                                 std::span<const std::uint8_t> /*bytes*/) {
  return fail("writing the installer of " + std::string(product) + " is not available in this build");
}

}  // namespace talvera::updater
