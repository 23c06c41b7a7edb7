#include "app/storage_check.hpp"

namespace talvera::app {

StorageReach checkStorage(const std::vector<std::filesystem::path>& folders, const FolderExaminer& examine) {
  bool first = true;
  StorageReach reach = StorageReach::Reached;
  for (const auto& folder : folders) {
    const auto state = examine(folder);
    if (!state) {
      if (first) return StorageReach::Unreachable;
      first = false;
      continue;
    }
    first = false;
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
