#pragma once
// The main window: a GTK window holding the web view that shows the page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.hpp"
#include "app/rendering_mode.hpp"
#include "assets/asset_store.hpp"
#include "common/result.hpp"
#include "platform/gtk/asset_scheme.hpp"
#include "platform/gtk/bridge_transport.hpp"
#include "platform/gtk/file_dialogs.hpp"
#include "platform/gtk/glib_handles.hpp"
#include "platform/gtk/signal_connection.hpp"

namespace talvera::gtk {

// The folders the web view writes the page's local storage into: the profile, the web view's data
// folder under it, and WebKitGTK's local-storage folder there.
std::vector<std::filesystem::path> webStorageFolders(const std::filesystem::path& profile);

class MainWindow {
 public:
  // The window, shown, with its view attached to the transport; or why it could not be made.
  static Result<std::unique_ptr<MainWindow>> create(const app::WindowDescription& description,
                                                    const std::filesystem::path& profile,
                                                    const assets::AssetStore& assets, BridgeTransport& transport,
                                                    app::RenderingMode rendering);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Starts loading the page (after the window is set up, so observers can attach first).
  void load();
  GtkWidget* widget() const { return window_; }
  WebKitWebView* webView() const { return view_; }

 private:
  MainWindow() = default;
  Status build(const app::WindowDescription& description, const std::filesystem::path& profile,
               const assets::AssetStore& assets, BridgeTransport& transport, app::RenderingMode rendering);

  // Declared first so they go last: the window (and its view) is destroyed before them.
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> contentManager_;  // kept for the web view's whole life
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;  // owned by the window
  std::string page_;
  std::unique_ptr<FileDialogs> fileDialogs_;
  SignalConnections connections_;  // the handlers given this window or its view
};

}  // namespace talvera::gtk
