#pragma once
// The private folder that holds one update's download and installer: removed with everything in
// it when its last holder lets go, unless the installer was started from it.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "common/result.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

class UpdateFolder {
 public:
  explicit UpdateFolder(std::filesystem::path path) : path_(std::move(path)) {}
  ~UpdateFolder();
  UpdateFolder(const UpdateFolder&) = delete;
  UpdateFolder& operator=(const UpdateFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // An installer runs from the folder: it stays.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  std::atomic<bool> kept_{false};
};

// A fresh folder for `version` under the settings' temporary folder (the system's by default).
Result<std::shared_ptr<UpdateFolder>> makeUpdateFolder(const UpdaterSettings& settings, std::string_view version);

}  // namespace talvera::updater
