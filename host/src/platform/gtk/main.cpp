// Talvera host: reads the start-up settings, claims the profile, opens the main window and runs
// the event loop until the window is closed.
#include <gtk/gtk.h>

#include <iostream>
#include <memory>
#include <optional>

#include "app/profile_lock.hpp"
#include "app/rendering_mode.hpp"
#include "app/services.hpp"
#include "app/start_refusal.hpp"
#include "app/startup.hpp"
#include "assets/asset_store.hpp"
#include "bridge/bridge.hpp"
#include "bridge/bridge_script.hpp"
#include "platform/gtk/app_lifecycle.hpp"
#include "platform/gtk/gtk_task_runner.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/present_requests.hpp"
#include "platform/gtk/sheet_printing.hpp"
#include "platform/gtk/start_refusal_dialog.hpp"
#include "platform/gtk/test_probe.hpp"
#include "process/relaunch.hpp"

namespace {

// Every refusal at start: the cause on the error output, then the dialog (when there is a
// display), and a failure status.
int refuse(const std::string& cause, const talvera::app::StartRefusal& refusal) {
  std::cerr << talvera::app::startFailureText(cause) << std::endl;
  talvera::gtk::showStartRefusal(refusal);
  return 1;
}

int fatal(const talvera::Error& error) { return refuse(error.message, talvera::app::otherStartRefusal(error.message)); }

}  // namespace

int main(int argc, char** argv) {
  using namespace talvera;
  // The program's name before any dialog, so even a refusal is the program's own window.
  g_set_prgname(app::mainWindow().applicationId.c_str());
  const auto startup = app::readStartup(std::vector<std::string>(argv, argv + argc), app::processEnvironment);
  if (!startup) return fatal(startup.failure());
  // One program per profile: a second launch brings the first one's window forward and ends.
  const auto& profile = startup.value().profile;
  auto claim = app::claimProfile(profile);
  if (!claim) return refuse(claim.error(), app::profileRefusal(profile, claim.error()));
  std::optional<app::ProfileLock> lock = std::move(claim.value());
  if (!lock) {
    // Another process holds the profile: only when it is a Talvera window that comes forward
    // has this launch done its job.
    if (!app::askHolderToPresent(profile)) {
      return refuse(app::profileHeldCause(profile), app::profileHeldRefusal(profile));
    }
    std::cerr << app::alreadyRunningText(profile) << '\n';
    return 0;
  }

  const auto store = assets::AssetStore::create(assets::compiledAssetTable(), app::kAssetOrigin, app::configuredPolicy());
  if (!store) return fatal(store.failure());

  const app::WindowDescription description = app::mainWindow();
  // The window's class (WM_CLASS on X11, the application id on Wayland) names the desktop entry.
  g_set_prgname(description.applicationId.c_str());
  g_set_application_name(description.title.c_str());
  int gtkArgc = 1;
  char** gtkArgv = argv;
  if (!gtk_init_check(&gtkArgc, &gtkArgv)) return fatal(fail("the display cannot be opened"));
  // After GTK's start, which would set the class from the program name with a capital letter.
  gdk_set_program_class(description.applicationId.c_str());

  gtk::GtkTaskRunner runner;
  gtk::AppLifecycle lifecycle(runner);
  bridge::Bridge bridge(app::kAssetOrigin, app::pagePermissions(), runner);
  const auto sheetName = std::make_shared<app::SheetName>();
  // Once an update's installer has started, end through the event loop so the web view closes cleanly.
  app::registerServices(bridge, lifecycle, [&lifecycle](int status) { lifecycle.requestExit(status); },
                        startup.value().arguments, sheetName);
  gtk::BridgeTransport transport(bridge, description.label, std::string(bridge::bridgeScript()));

  auto created = gtk::MainWindow::create(description, startup.value().profile, store.value(), transport,
                                         app::chooseRenderingMode(app::processEnvironment));
  if (!created) return fatal(created.failure());
  std::unique_ptr<gtk::MainWindow> window = std::move(created).value();
  std::optional<gtk::PresentRequests> presentRequests(std::in_place, *lock, *window);
  // The window's print handler first: a test probe's handler runs after it.
  gtk::attachSheetPrinting(window->webView(), *sheetName);
  gtk::attachTestProbe(window->webView());
  window->load();
  gtk_main();
  presentRequests.reset();
  // Before the window goes: running service calls are cancelled and joined, and what they
  // posted for the page is dropped, so nothing touches the view once it is destroyed.
  bridge.shutdown();
  runner.discardPending();
  window.reset();
  // The profile is free again before a relaunch starts the program on it.
  lock.reset();
  return app::exitStatusAfterWindow(
      lifecycle.exitCode(), [&] { return process::startOwnExecutable(startup.value().commandLine); }, std::cerr);
}
