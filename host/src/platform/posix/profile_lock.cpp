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

#include "platform/posix/unique_fd.hpp"

namespace talvera::app {

using posix::UniqueFd;

// Declared in this order so the request channel closes before the lock is released.
struct ProfileLock::Impl {
  UniqueFd lock;
  UniqueFd requests;
};

namespace {

constexpr const char* kLockFile = "instance.lock";
constexpr const char* kPresentPipe = "instance.present";

Error systemError(const std::string& what, const std::filesystem::path& path, int error) {
  return fail(what + " " + path.string() + ": " + std::strerror(error));
}

// The pipe, opened for reading and writing so it never reports an end while the holder runs;
// none when it cannot be made (the lock still holds, only the window is not brought forward).
UniqueFd openPresentPipe(const std::filesystem::path& profile) {
  const auto path = profile / kPresentPipe;
  if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return {};
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return {};
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISFIFO(status.st_mode)) return {};
  return fd;
}

}  // namespace

ProfileLock::ProfileLock(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ProfileLock::ProfileLock(ProfileLock&& other) noexcept = default;
ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept = default;
// Closing the only descriptor of the lock file releases the lock.
ProfileLock::~ProfileLock() = default;

int ProfileLock::presentRequests() const { return impl_ ? impl_->requests.get() : -1; }

bool ProfileLock::takePresentRequests() const {
  if (!impl_ || !impl_->requests) return false;
  char buffer[64];
  bool asked = false;
  for (;;) {
    const ssize_t count = ::read(impl_->requests.get(), buffer, sizeof buffer);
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
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return systemError("cannot open", path, errno);
  int locked = 0;
  do {
    locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int cause = errno;
    if (cause == EWOULDBLOCK) return std::optional<ProfileLock>();
    return systemError("cannot lock", path, cause);
  }
  auto impl = std::make_unique<ProfileLock::Impl>(ProfileLock::Impl{std::move(fd), openPresentPipe(profile)});
  return std::optional<ProfileLock>(ProfileLock(std::move(impl)));
}

bool askHolderToPresent(const std::filesystem::path& profile) {
  const auto path = profile / kPresentPipe;
  // Non-blocking: with nobody reading, the open fails at once instead of waiting.
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return false;
  struct stat status {};
  const bool isPipe = ::fstat(fd.get(), &status) == 0 && S_ISFIFO(status.st_mode);
  return isPipe && ::write(fd.get(), "1", 1) == 1;
}

}  // namespace talvera::app
