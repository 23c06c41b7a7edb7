/*
 * Builds the services and registers each under the name the page calls it by. The updater's
 * settings come from the program's arguments and feed both its launcher and its service.
 */
#include "app/services.hpp"

#include <memory>

#include "app/storage_service.hpp"
#include "bridge/resources_service.hpp"
#include "process/process_service.hpp"
#include "updater/update_install.hpp"
#include "updater/updater_service.hpp"

namespace talvera::app {

void registerServices(bridge::Bridge& bridge, process::Lifecycle& lifecycle, std::function<void(int)> exitProcess,
                      const std::vector<std::string>& arguments, std::shared_ptr<SheetName> sheetName) {
  const auto settings = updater::builtInUpdaterSettings(arguments);
  updater::InstallerLauncher launcher = updater::systemInstallerLauncher(settings);
  // Set before the launcher is passed to UpdaterService on the next line, so the service receives
  // it with the exit function in place.
  launcher.exitProcess = std::move(exitProcess);
  bridge.registerService("updater", std::make_shared<updater::UpdaterService>(settings, launcher));
  bridge.registerService("process", std::make_shared<process::ProcessService>(lifecycle));
  bridge.registerService("resources", std::make_shared<bridge::ResourcesService>());
  // Ownership is shared, so a name stored by this service is seen by other holders of the same
  // SheetName.
  bridge.registerService("fiche", std::make_shared<SheetNameService>(std::move(sheetName)));
}

void registerStorageService(bridge::Bridge& bridge, std::vector<std::filesystem::path> storageFolders) {
  bridge.registerService("stockage", std::make_shared<StorageService>(std::move(storageFolders), examineFolder));
}

}  // namespace talvera::app
