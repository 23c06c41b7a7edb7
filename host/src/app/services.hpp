#pragma once
// The services the page may call through the bridge.
#include <functional>
#include <string>
#include <vector>

#include <filesystem>
#include <memory>

#include "app/sheet_name_service.hpp"
#include "bridge/bridge.hpp"
#include "process/lifecycle.hpp"

namespace talvera::app {

// Registers, in this order: updates, the process (relaunch), the release of host-held objects,
// then the naming of the printed sheet into sheetName. arguments are the program's own (after its
// path); exitProcess ends the program through its event loop once an update's installer has started.
void registerServices(bridge::Bridge& bridge, process::Lifecycle& lifecycle, std::function<void(int)> exitProcess,
                      const std::vector<std::string>& arguments, std::shared_ptr<SheetName> sheetName);

// Registers "stockage": whether the page's storage reaches the disk, looked at in these folders
// (the profile first, see storage_check.hpp).
void registerStorageService(bridge::Bridge& bridge, std::vector<std::filesystem::path> storageFolders);

}  // namespace talvera::app
