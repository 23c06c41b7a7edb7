// The update folder and its files with POSIX calls: mkdtemp and an exclusive open.
#include "updater/installer_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace talvera::updater {
namespace {

Error systemError(const std::string& what, const std::filesystem::path& path, int error) {
  return fail(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

Result<std::filesystem::path> createUpdateFolder(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version) {
  const std::string folderTemplate =
      (tempDir / (std::string(product) + "-" + std::string(version) + "-updater-XXXXXX")).string();
  std::vector<char> folderName(folderTemplate.begin(), folderTemplate.end());
  folderName.push_back('\0');
  // mkdtemp creates the folder with mode 0700 under a name nobody else can have chosen.
  if (::mkdtemp(folderName.data()) == nullptr) {
    return systemError("could not create the update folder", folderTemplate, errno);
  }
  return std::filesystem::path(folderName.data());
}

Result<ExclusiveFile> ExclusiveFile::create(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return systemError("could not create the installer file", path, errno);
  return ExclusiveFile(path, fd);
}

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, -1)) {}

ExclusiveFile::~ExclusiveFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

Status ExclusiveFile::write(std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(static_cast<int>(handle_), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return systemError("could not write the installer file", path_, errno);
    written += static_cast<std::size_t>(count);
  }
  return Done{};
}

Status ExclusiveFile::finish() {
  const int fd = static_cast<int>(std::exchange(handle_, -1));
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  if (::close(fd) != 0 || !synced) {
    return systemError("could not write the installer file", path_, synced ? errno : error);
  }
  return Done{};
}

}  // namespace talvera::updater
