#include "updater/installer_file.hpp"

#include <string>

namespace talvera::updater {

std::string installerFileName(std::string_view product, std::string_view version, InstallerKind kind) {
  return std::string(product) + "-" + std::string(version) + "-installer" + std::string(installerExtension(kind));
}

Result<std::filesystem::path> writeInstallerFile(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version, InstallerKind kind,
                                                 std::span<const std::uint8_t> bytes) {
  const auto folder = createUpdateFolder(tempDir, product, version);
  if (!folder) return folder.failure();
  auto file = ExclusiveFile::create(folder.value() / installerFileName(product, version, kind));
  Status written = file ? file.value().write(bytes) : Status(file.failure());
  if (written) written = file.value().finish();
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove_all(folder.value(), ignored);
    return written.failure();
  }
  return file.value().path();
}

}  // namespace talvera::updater
