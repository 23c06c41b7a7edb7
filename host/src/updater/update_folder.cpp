/*
 * Picks a parent folder, has createUpdateFolder make a new one in it, and hands it out as a shared
 * object whose destructor deletes it from disk.
 */
#include "updater/update_folder.hpp"

#include "updater/installer_file.hpp"

namespace talvera::updater {
namespace {

Result<std::filesystem::path> temporaryFolder(const UpdaterSettings& settings) {
  if (!settings.tempFolder.empty()) return settings.tempFolder;
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  if (error) return fail("no temporary folder: " + error.message());
  return folder;
}

}  // namespace

UpdateFolder::~UpdateFolder() {
  if (kept_) return;
  // A destructor must not throw, so a removal that fails is ignored and leaves the folder behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Result<std::shared_ptr<UpdateFolder>> makeUpdateFolder(const UpdaterSettings& settings, std::string_view version) {
  const auto temp = temporaryFolder(settings);
  if (!temp) return temp.failure();
  const auto folder = createUpdateFolder(temp.value(), settings.productName, version);
  if (!folder) return folder.failure();
  return std::make_shared<UpdateFolder>(folder.value());
}

}  // namespace talvera::updater
