#include "platform/gtk/main_window.hpp"

#include "app/navigation_policy.hpp"
#include "platform/gtk/window_icon.hpp"

namespace talvera::gtk {
namespace {

// The web view's data folder under the profile; WebKitGTK keeps local storage in its
// "localstorage" folder.
constexpr const char* kWebViewFolder = "webview";
constexpr const char* kLocalStorageFolder = "localstorage";

GObjectPtr<WebKitWebContext> createContext(const std::filesystem::path& profile) {
  const std::string data = (profile / kWebViewFolder).string();
  const std::string cache = (profile / "cache").string();
  const GObjectPtr<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  return GObjectPtr<WebKitWebContext>(webkit_web_context_new_with_website_data_manager(manager.get()));
}

// The view stays on the page: navigations (of any frame) only to the page's own addresses, and
// no new window at all. Responses keep WebKit's default handling.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without an address is refused like a forbidden one.
  if (uri != nullptr && app::isAllowedNavigation(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void setMinimumSize(GtkWindow* window, int width, int height) {
  GdkGeometry hints{};
  hints.min_width = width;
  hints.min_height = height;
  // Only the minimum size is flagged as set, so GTK ignores the zeroed fields.
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

// Scales 0..255 channels to GdkRGBA's 0..1, so 51 becomes 0.2; the colour is opaque.
GdkRGBA rgba(int red, int green, int blue) {
  return GdkRGBA{red / 255.0, green / 255.0, blue / 255.0, 1.0};
}

}  // namespace

std::vector<std::filesystem::path> webStorageFolders(const std::filesystem::path& profile) {
  return {profile, profile / kWebViewFolder, profile / kWebViewFolder / kLocalStorageFolder};
}

Result<std::unique_ptr<MainWindow>> MainWindow::create(const app::WindowDescription& description,
                                                       const std::filesystem::path& profile,
                                                       const assets::AssetStore& assets, BridgeTransport& transport,
                                                       app::RenderingMode rendering) {
  std::unique_ptr<MainWindow> window(new MainWindow());
  // A window left half built is taken down by its destructor.
  const Status built = window->build(description, profile, assets, transport, rendering);
  if (!built) return built.failure();
  return window;
}

Status MainWindow::build(const app::WindowDescription& description, const std::filesystem::path& profile,
                         const assets::AssetStore& assets, BridgeTransport& transport, app::RenderingMode rendering) {
  context_ = createContext(profile);
  registerAssetScheme(context_.get(), app::kAssetScheme, assets);

  contentManager_.reset(webkit_user_content_manager_new());
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                            "user-content-manager", contentManager_.get(), nullptr));
  if (view == nullptr) return fail("the web view could not be created");
  view_ = WEBKIT_WEB_VIEW(view);
  connections_.connect(view, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
  transport.attach(contentManager_.get(), WEBKIT_WEB_VIEW(view));
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  // The page's console diagnostics ("[antecedents] …", "[maj] …") go to the process's output.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  if (rendering == app::RenderingMode::WithoutCompositing) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  const GdkRGBA background = rgba(description.backgroundRed, description.backgroundGreen, description.backgroundBlue);
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &background);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_widget_set_name(window_, description.label.c_str());
  gtk_window_set_title(window, description.title.c_str());
  setWindowIcon(window, assets, description.icon);
  gtk_window_set_default_size(window, description.width, description.height);
  setMinimumSize(window, description.minWidth, description.minHeight);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, TRUE);
  // The window's background shows before the page paints. GTK 3 deprecates this call in favour of
  // a CSS provider on the widget; one colour set as a value does not warrant building CSS text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  gtk_widget_override_background_color(window_, GTK_STATE_FLAG_NORMAL, &background);
#pragma GCC diagnostic pop
  gtk_container_add(GTK_CONTAINER(window), view);
  fileDialogs_ = std::make_unique<FileDialogs>(context_.get(), WEBKIT_WEB_VIEW(view), window);

  page_ = std::string(app::kAssetOrigin) + "/" + description.page;
  // Closing the window ends the event loop.
  connections_.connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                         static_cast<MainWindow*>(self)->window_ = nullptr;
                         if (gtk_main_level() > 0) gtk_main_quit();
                       }),
                       this);
  gtk_widget_show_all(window_);
  gtk_window_present(window);
  return Done{};
}

void MainWindow::load() {
  webkit_web_view_load_uri(view_, page_.c_str());
}

MainWindow::~MainWindow() {
  // No handler of this window runs while it is taken down, and no dialog outlives it.
  connections_.disconnectAll();
  fileDialogs_.reset();
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

}  // namespace talvera::gtk
