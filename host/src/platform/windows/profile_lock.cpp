#include "app/profile_lock.hpp"

namespace talvera::app {

// The Windows build does not lock its profile yet: it needs LockFileEx on a file of the folder
// and a named pipe for the window request. Until then every launch runs.
struct ProfileLock::Impl {};

ProfileLock::ProfileLock(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ProfileLock::ProfileLock(ProfileLock&& other) noexcept = default;
ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept = default;
ProfileLock::~ProfileLock() = default;

int ProfileLock::presentRequests() const { return -1; }

bool ProfileLock::takePresentRequests() const { return false; }

Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path&) {
  return std::optional<ProfileLock>(ProfileLock(std::make_unique<Impl>()));
}

bool askHolderToPresent(const std::filesystem::path&) { return false; }

}  // namespace talvera::app
