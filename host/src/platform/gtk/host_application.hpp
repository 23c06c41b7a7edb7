#pragma once
// Everything the running program holds, owned in one place: declared in the order they are made,
// so they go in the reverse order, the profile lock last.
#include <memory>
#include <optional>

#include "app/profile_lock.hpp"
#include "app/sheet_name_service.hpp"
#include "app/startup.hpp"
#include "assets/asset_store.hpp"
#include "bridge/bridge.hpp"
#include "common/result.hpp"
#include "platform/gtk/app_lifecycle.hpp"
#include "platform/gtk/bridge_transport.hpp"
#include "platform/gtk/gtk_task_runner.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/present_requests.hpp"
#include "platform/gtk/signal_connection.hpp"

namespace talvera::gtk {

class HostApplication {
 public:
  // After GTK's start: opens the main window, runs the event loop until the window closes and
  // takes everything down, the profile lock last. The code the loop ended with (0 when the window
  // was closed), or why the window could not be opened.
  static Result<int> runUntilClosed(app::ProfileLock lock, assets::AssetStore store, const app::Startup& startup);

  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;
  ~HostApplication();

 private:
  HostApplication(app::ProfileLock lock, assets::AssetStore store, const app::Startup& startup);
  Status open(const app::Startup& startup);
  int run();

  app::ProfileLock lock_;
  assets::AssetStore store_;
  GtkTaskRunner runner_;
  AppLifecycle lifecycle_;
  bridge::Bridge bridge_;
  std::shared_ptr<app::SheetName> sheetName_;
  BridgeTransport transport_;
  std::unique_ptr<MainWindow> window_;
  std::optional<PresentRequests> presentRequests_;
  std::optional<SignalConnection> printing_;
};

}  // namespace talvera::gtk
