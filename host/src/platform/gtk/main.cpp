// Talvera host: builds the configuration and the asset store, opens the main window and runs
// the event loop until the window is closed.
#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/app_config.hpp"
#include "app/profile_directory.hpp"
#include "assets/asset_store.hpp"
#include "bridge/bridge.hpp"
#include "bridge/bridge_script.hpp"
#include "bridge/resources_service.hpp"
#include "platform/gtk/app_lifecycle.hpp"
#include "platform/gtk/gtk_task_runner.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/test_probe.hpp"
#include "process/process_service.hpp"
#include "process/relaunch.hpp"
#include "updater/update_install.hpp"
#include "updater/updater_service.hpp"

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The services the page may call, in this order: updates, then the process (relaunch), then
// the release of host-held objects.
void registerServices(talvera::bridge::Bridge& bridge, talvera::gtk::AppLifecycle& lifecycle,
                      const std::vector<std::string>& arguments) {
  using namespace talvera;
  const auto settings = updater::builtInUpdaterSettings(arguments);
  updater::InstallerLauncher launcher = updater::systemInstallerLauncher(settings);
  // Once the installer has started, end through the event loop so the web view closes cleanly.
  launcher.exitProcess = [&lifecycle](int status) { lifecycle.requestExit(status); };
  bridge.registerService("updater", std::make_shared<updater::UpdaterService>(settings, launcher));
  bridge.registerService("process", std::make_shared<process::ProcessService>(lifecycle));
  bridge.registerService("resources", std::make_shared<bridge::ResourcesService>());
}

int fatal(const std::string& cause) {
  std::cerr << "erreur au lancement de Talvera: " << cause << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvera;
  // The arguments are only kept to be handed to the next instance on a relaunch.
  const std::vector<std::string> arguments(argv + 1, argv + argc);

  const app::AppConfig config = app::appConfig();
  std::optional<assets::AssetStore> store;
  try {
    store.emplace(assets::compiledAssetTable(), app::kAssetOrigin, app::configuredPolicy());
  } catch (const std::exception& error) {
    return fatal(error.what());
  }
  const auto profile = app::profileDirectory(config.identifier, environment("XDG_DATA_HOME"), environment("HOME"));
  if (!profile) return fatal("no user data directory (HOME is not set)");

  int gtkArgc = 1;
  char** gtkArgv = argv;
  if (!gtk_init_check(&gtkArgc, &gtkArgv)) return fatal("the display cannot be opened");

  gtk::GtkTaskRunner runner;
  gtk::AppLifecycle lifecycle(runner);
  bridge::Bridge bridge(app::kAssetOrigin, app::pagePermissions(), runner);
  registerServices(bridge, lifecycle, arguments);
  const app::WindowDescription description = app::mainWindow();
  gtk::BridgeTransport transport(bridge, description.label, std::string(bridge::bridgeScript()));

  std::unique_ptr<gtk::MainWindow> window;
  try {
    window = std::make_unique<gtk::MainWindow>(description, *profile, *store, transport);
  } catch (const std::exception& error) {
    return fatal(error.what());
  }
  gtk::attachTestProbe(window->webView());
  window->load();
  gtk_main();
  // Before the window goes: running service calls are cancelled and joined, and what they
  // posted for the page is dropped, so nothing touches the view once it is destroyed.
  bridge.shutdown();
  runner.discardPending();
  window.reset();

  if (lifecycle.exitCode() != process::kRestartExitCode) return lifecycle.exitCode();
  const auto started = process::startOwnExecutable(std::vector<std::string>(argv, argv + argc));
  if (!started) {
    std::cerr << "Talvera: relaunch failed: " << started.error() << '\n';
    return 1;
  }
  return 0;
}
