#pragma once
// One running program per profile folder. Two programs on one profile would each keep their own
// copy of the page's storage and write it back over the other's. The first program holds an
// exclusive lock on a file in the folder (the system releases it when the process ends, however
// it ends); a later launch finds the lock held, asks the holder to bring its window to the front
// through a channel in the same folder, and ends.
#include <filesystem>
#include <memory>
#include <optional>

#include "common/result.hpp"

namespace talvera::app {

// Held while the program runs on the profile; what holds the lock is the platform's own
// (src/platform/posix or src/platform/windows).
class ProfileLock {
 public:
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

  // What the event loop watches: a descriptor that becomes readable when another launch asks
  // for the window (-1 when this platform has no such channel).
  int presentRequests() const;
  // Reads the pending requests; true when there was at least one.
  bool takePresentRequests() const;

 private:
  struct Impl;
  friend Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path& profile);
  explicit ProfileLock(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

// Creates the folder if needed and takes its lock: the lock, nothing when another process holds
// it, or why the lock cannot be taken.
Result<std::optional<ProfileLock>> claimProfile(const std::filesystem::path& profile);

// Asks the process that holds the profile to bring its window to the front; false when it
// cannot be reached.
bool askHolderToPresent(const std::filesystem::path& profile);

}  // namespace talvera::app
