#include "platform/gtk/host_application.hpp"

#include <gtk/gtk.h>

#include <string>
#include <utility>

#include "app/app_config.hpp"
#include "app/rendering_mode.hpp"
#include "app/services.hpp"
#include "bridge/bridge_script.hpp"
#include "platform/gtk/sheet_printing.hpp"
#include "platform/gtk/test_probe.hpp"

namespace talvera::gtk {

HostApplication::HostApplication(app::ProfileLock lock, assets::AssetStore store, const app::Startup& startup)
    : lock_(std::move(lock)),
      store_(std::move(store)),
      lifecycle_(runner_),
      bridge_(app::kAssetOrigin, app::pagePermissions(), runner_),
      sheetName_(std::make_shared<app::SheetName>()),
      transport_(bridge_, app::mainWindow().label, std::string(bridge::bridgeScript())) {
  // Once an update's installer has started, end through the event loop so the web view closes cleanly.
  app::registerServices(bridge_, lifecycle_, [this](int status) { lifecycle_.requestExit(status); },
                        startup.arguments, sheetName_);
  app::registerStorageService(bridge_, webStorageFolders(startup.profile));
}

HostApplication::~HostApplication() {
  // Before the window goes: running service calls are cancelled and joined, and what they
  // posted for the page is dropped, so nothing touches the view once it is destroyed.
  bridge_.shutdown();
  runner_.discardPending();
}

Status HostApplication::open(const app::Startup& startup) {
  auto window = MainWindow::create(app::mainWindow(), startup.profile, store_, transport_,
                                   app::chooseRenderingMode(app::processEnvironment));
  if (!window) return window.failure();
  window_ = std::move(window).value();
  presentRequests_.emplace(lock_, *window_);
  // The window's print handler first: a test probe's handler runs after it.
  printing_.emplace(attachSheetPrinting(window_->webView(), *sheetName_));
  attachTestProbe(window_->webView());
  return Done{};
}

int HostApplication::run() {
  window_->load();
  gtk_main();
  return lifecycle_.exitCode();
}

Result<int> HostApplication::runUntilClosed(app::ProfileLock lock, assets::AssetStore store,
                                            const app::Startup& startup) {
  HostApplication application(std::move(lock), std::move(store), startup);
  const Status opened = application.open(startup);
  if (!opened) return opened.failure();
  return application.run();
}

}  // namespace talvera::gtk
