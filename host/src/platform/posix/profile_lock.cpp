// The profile lock with POSIX calls: flock on "instance.lock" and a named pipe, "instance.present",
// that the holder keeps open for reading and a later launch writes a byte into.
#include "app/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace talvera::app {
namespace {

constexpr const char* kLockFile = "instance.lock";
constexpr const char* kPresentPipe = "instance.present";

Error systemError(const std::string& what, const std::filesystem::path& path, int error) {
  return fail(what + " " + path.string() + ": " + std::strerror(error));
}

// The pipe, opened for reading and writing so it never reports an end while the holder runs;
// -1 when it cannot be made (the lock still holds, only the window is not brought forward).
int openPresentPipe(const std::filesystem::path& profile) {
  const auto path = profile / kPresentPipe;
  if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return -1;
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : lock_(other.lock_), requests_(other.requests_) {
  other.lock_ = -1;
  other.requests_ = -1;
}

ProfileLock::~ProfileLock() {
  if (requests_ >= 0) ::close(requests_);
  if (lock_ >= 0) ::close(lock_);  // closing the only descriptor releases the lock
}

bool ProfileLock::takePresentRequests() const {
  if (requests_ < 0) return false;
  char buffer[64];
  bool asked = false;
  for (;;) {
    const ssize_t count = ::read(requests_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return asked;
    asked = true;
  }
}

Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path& profile) {
  std::error_code error;
  if (std::filesystem::create_directories(profile, error)) {
    std::filesystem::permissions(profile, std::filesystem::perms::owner_all, error);
  }
  if (error) return systemError("cannot create the profile folder", profile, error.value());
  const auto path = profile / kLockFile;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return systemError("cannot open", path, errno);
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return std::optional<ProfileLock>();
    return systemError("cannot lock", path, cause);
  }
  return std::optional<ProfileLock>(ProfileLock(fd, openPresentPipe(profile)));
}

bool askHolderToPresent(const std::filesystem::path& profile) {
  const auto path = profile / kPresentPipe;
  // Non-blocking: with nobody reading, the open fails at once instead of waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool isPipe = ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
  const bool written = isPipe && ::write(fd, "1", 1) == 1;
  ::close(fd);
  return written;
}

}  // namespace talvera::app
