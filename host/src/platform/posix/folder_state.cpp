// A folder's state with POSIX calls: statvfs for the room left to unprivileged writers and a
// read-only mount; access for the permissions of this process.
#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

#include "app/storage_check.hpp"

namespace talvera::app {

std::optional<FolderState> examineFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  struct statvfs system {};
  if (::statvfs(folder.c_str(), &system) != 0) return std::nullopt;
  FolderState state;
  state.writable = (system.f_flag & ST_RDONLY) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
  state.freeBytes = static_cast<std::uint64_t>(system.f_bavail) * system.f_frsize;
  return state;
}

}  // namespace talvera::app
