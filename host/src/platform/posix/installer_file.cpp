// Writing the installer into a private folder with POSIX calls: mkdtemp and an exclusive open.
#include "updater/installer_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace talvera::updater {
namespace {

Error systemError(const std::string& what, const std::filesystem::path& path, int error) {
  return fail(what + " " + path.string() + ": " + std::strerror(error));
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next call asks for 6 from
// offset 4.
Status writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal interrupted the call before anything was written, so the same range is tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fail(std::strerror(errno));
    written += static_cast<std::size_t>(count);
  }
  // Forces the data to disk, so a delayed write error shows up here.
  if (::fsync(fd) != 0) return fail(std::strerror(errno));
  return Done{};
}

}  // namespace

Result<std::filesystem::path> writeInstallerFile(const std::filesystem::path& tempDir, std::string_view product,
                                                 std::string_view version, InstallerKind kind,
                                                 std::span<const std::uint8_t> bytes) {
  const std::string stem = std::string(product) + "-" + std::string(version);
  std::string folderTemplate = (tempDir / (stem + "-updater-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy.
  std::vector<char> folderName(folderTemplate.begin(), folderTemplate.end());
  folderName.push_back('\0');
  // mkdtemp creates the folder with mode 0700 under a name nobody else can have chosen.
  if (::mkdtemp(folderName.data()) == nullptr) {
    return systemError("could not create the update folder", folderTemplate, errno);
  }
  const std::filesystem::path folder(folderName.data());

  const auto file = folder / (stem + "-installer" + std::string(installerExtension(kind)));
  // O_EXCL refuses a name that already exists, even as a link; mode 0600 keeps the file to its
  // owner, and O_CLOEXEC keeps the descriptor out of programs started later.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Saved first, because removing the folder may change errno.
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove(folder, ignored);
    return systemError("could not create the installer file", file, error);
  }
  const auto written = writeAll(fd, bytes);
  // Closed even after a failed write; close can itself report a write error.
  const int closed = ::close(fd);
  if (!written || closed != 0) {
    // The write's own error takes precedence over that of close.
    const std::string reason = written ? std::strerror(errno) : written.error();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return fail("could not write the installer file " + file.string() + ": " + reason);
  }
  return file;
}

}  // namespace talvera::updater
