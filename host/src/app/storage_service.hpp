#pragma once
// "plugin:stockage|verifier" {}: whether the page's storage can reach the disk now (see
// storage_check.hpp). Answers {"atteint": true} or {"atteint": false, "cause": "plein" |
// "lecture-seule" | "inaccessible"}. The page asks at start and after its writes.
#include <filesystem>
#include <vector>

#include "app/storage_check.hpp"
#include "bridge/service.hpp"

namespace talvera::app {

class StorageService final : public bridge::Service {
 public:
  StorageService(std::vector<std::filesystem::path> folders, FolderExaminer examine)
      : folders_(std::move(folders)), examine_(std::move(examine)) {}
  Result<bridge::Json> call(std::string_view operation, bridge::CallContext& context) override;

 private:
  std::vector<std::filesystem::path> folders_;
  FolderExaminer examine_;
};

}  // namespace talvera::app
