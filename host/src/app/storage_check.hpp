#pragma once
// Whether what the page stores can reach the disk: the web view keeps the page's local storage in
// memory and writes it into the profile folder later, and a write the disk refuses (full,
// read-only) is not reported to the page. The host looks at the folders the storage is written
// into: each must take writes and keep some room.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace talvera::app {

enum class StorageReach {
  Reached,      // every folder takes writes and has room
  Full,         // a folder has less room than one save needs
  ReadOnly,     // a folder refuses writes (read-only mount or permissions)
  Unreachable,  // a folder that must exist does not, or cannot be examined
};

// What the system says of one folder.
struct FolderState {
  bool writable = false;
  std::uint64_t freeBytes = 0;
};

// The state of a folder; nothing when it does not exist or cannot be examined.
using FolderExaminer = std::function<std::optional<FolderState>(const std::filesystem::path&)>;

// Less room than this and a save may not fit: the engine's database grows by pages and keeps a
// journal beside it.
inline constexpr std::uint64_t kMinimumStorageRoom = 256 * 1024;

// folders: the profile folder first (it must exist), then the folders under it the engine writes
// into (examined when they exist: the engine creates them at its first write).
StorageReach checkStorage(const std::vector<std::filesystem::path>& folders, const FolderExaminer& examine);

// The name the page receives for a cause: "plein", "lecture-seule", "inaccessible"; empty when reached.
std::string_view storageReachName(StorageReach reach);

// The state of a folder as the operating system gives it (platform/<os>/folder_state.cpp).
std::optional<FolderState> examineFolder(const std::filesystem::path& folder);

}  // namespace talvera::app
