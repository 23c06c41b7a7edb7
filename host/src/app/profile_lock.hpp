#pragma once
// One running program per profile folder. Two programs on one profile would each keep their own
// copy of the page's storage and write it back over the other's. The first program holds an
// exclusive lock on a file in the folder (the system releases it when the process ends, however
// it ends); a later launch finds the lock held, asks the holder to bring its window to the front
// through a channel in the same folder, and ends.
#include <filesystem>
#include <optional>

#include "common/result.hpp"

namespace talvera::app {

class ProfileLock {
 public:
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) = delete;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

  // A descriptor that becomes readable when another launch asks for the window (-1 when this
  // platform has no such channel).
  int presentRequests() const { return requests_; }
  // Reads the pending requests; true when there was at least one.
  bool takePresentRequests() const;

 private:
  friend Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path& profile);
  ProfileLock(int lock, int requests) : lock_(lock), requests_(requests) {}

  int lock_ = -1;
  int requests_ = -1;
};

// Creates the folder if needed and takes its lock: the lock, nothing when another process holds
// it, or why the lock cannot be taken.
Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path& profile);

// Asks the process that holds the profile to bring its window to the front; false when it
// cannot be reached.
bool askHolderToPresent(const std::filesystem::path& profile);

}  // namespace talvera::app
