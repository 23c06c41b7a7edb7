// Talvera host: reads the start-up settings, claims the profile, opens the main window and runs
// the event loop until the window is closed.
#include <gtk/gtk.h>

#include <iostream>
#include <optional>

#include "app/profile_lock.hpp"
#include "app/start_refusal.hpp"
#include "app/startup.hpp"
#include "assets/asset_store.hpp"
#include "platform/gtk/host_application.hpp"
#include "platform/gtk/start_refusal_dialog.hpp"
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
  std::optional<app::ProfileLock>& lock = claim.value();
  if (!lock) {
    // Another process holds the profile: only when it is a Talvera window that comes forward
    // has this launch done its job.
    if (!app::askHolderToPresent(profile)) {
      return refuse(app::profileHeldCause(profile), app::profileHeldRefusal(profile));
    }
    std::cerr << app::alreadyRunningText(profile) << '\n';
    return 0;
  }

  auto store = assets::AssetStore::create(assets::compiledAssetTable(), app::kAssetOrigin, app::configuredPolicy());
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

  // The profile is free again once this returns, before a relaunch starts the program on it.
  const auto loopExit =
      gtk::HostApplication::runUntilClosed(std::move(*lock), std::move(store).value(), startup.value());
  if (!loopExit) return fatal(loopExit.failure());
  return app::exitStatusAfterWindow(
      loopExit.value(), [&] { return process::startOwnExecutable(startup.value().commandLine); }, std::cerr);
}
