#include "app/storage_check.hpp"

namespace talvera::app {

StorageReach checkStorage(const std::vector<std::filesystem::path>& folders, const FolderExaminer& examine) {
  StorageReach reach = StorageReach::Reached;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const auto state = examine(folders[i]);
    if (!state) {
      // The profile folder must exist; the engine creates its own folders at its first write.
      if (i == 0) return StorageReach::Unreachable;
      continue;
    }
    // A folder that refuses writes is the stronger cause: freeing room would not help.
    if (!state->writable) return StorageReach::ReadOnly;
    if (state->freeBytes < kMinimumStorageRoom) reach = StorageReach::Full;
  }
  return reach;
}

std::string_view storageReachName(StorageReach reach) {
  switch (reach) {
    case StorageReach::Reached:
      return "";
    case StorageReach::Full:
      return "plein";
    case StorageReach::ReadOnly:
      return "lecture-seule";
    case StorageReach::Unreachable:
      return "inaccessible";
  }
  return "inaccessible";
}

}  // namespace talvera::app
