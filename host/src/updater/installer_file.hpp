#pragma once
// The private folder of an update and the files written into it. Names are built here from the
// product name and the (already validated) version, never from the download.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.hpp"
#include "updater/installer_payload.hpp"

namespace talvera::updater {

// Creates "<tempDir>/<product>-<version>-updater-XXXXXX" (mode 0700, random suffix).
Result<std::filesystem::path> createUpdateFolder(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version);

// A file created exclusively (mode 0600, never through a link) and written in order.
class ExclusiveFile {
 public:
  static Result<ExclusiveFile> create(const std::filesystem::path& path);
  ExclusiveFile(ExclusiveFile&& other) noexcept;
  ExclusiveFile& operator=(ExclusiveFile&&) = delete;
  ~ExclusiveFile();

  Status write(std::span<const std::uint8_t> bytes);
  // Flushes the file to the disk and closes it.
  Status finish();
  const std::filesystem::path& path() const { return path_; }

 private:
  ExclusiveFile(std::filesystem::path path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}
  std::filesystem::path path_;
  std::intptr_t handle_ = -1;
};

// The name of the installer file in an update folder: "<product>-<version>-installer.exe",
// ".msi" or ".deb".
std::string installerFileName(std::string_view product, std::string_view version, InstallerKind kind);

// Creates an update folder and in it, exclusively, the installer file holding `bytes`.
// Returns the file's path.
Result<std::filesystem::path> writeInstallerFile(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version, InstallerKind kind,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace talvera::updater
