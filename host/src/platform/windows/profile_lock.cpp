#include "app/profile_lock.hpp"

namespace talvera::app {

// The Windows build does not lock its profile yet: it needs LockFileEx on a file of the folder
// and a named pipe for the window request. Until then every launch runs.
ProfileLock::ProfileLock(ProfileLock&& other) noexcept : lock_(other.lock_), requests_(other.requests_) {
  other.lock_ = -1;
  other.requests_ = -1;
}

ProfileLock::~ProfileLock() = default;

bool ProfileLock::takePresentRequests() const { return false; }

Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path&) {
  return std::optional<ProfileLock>(ProfileLock(-1, -1));
}

bool askHolderToPresent(const std::filesystem::path&) { return false; }

}  // namespace talvera::app
