// A bare WebKitGTK window for the start-up bench: it reads the page files of a folder into
// memory, serves them on its own scheme and shows the page, nothing else (no bridge, no policy,
// no services). The same test probe as the program's test build reports when the page is ready.
// Usage: bare_window <page folder>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/gtk/test_probe.hpp"

namespace {

// Holds the whole page in memory, keyed by URL path, so requests are answered without touching the
// disk. The map is filled before GTK starts; main then registers answer as the handler of the bare
// scheme and loads the index page. Requests the page makes on that scheme come back to answer,
// which takes the body from the map and the type from the path's extension. The stored strings
// must stay in place and unmodified while responses are read, because the response streams point
// straight into them.
std::map<std::string, std::string> files;

std::string contentType(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".html") return "text/html";
  if (ext == ".js") return "text/javascript";
  if (ext == ".css") return "text/css";
  if (ext == ".woff2") return "font/woff2";
  if (ext == ".ico") return "image/x-icon";
  return "application/octet-stream";
}

void readFolder(const std::filesystem::path& root) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The key is the path below root with a leading slash and forward slashes, the form answer
    // looks up: <root>/assets/app.js is stored as /assets/app.js.
    files["/" + std::filesystem::relative(entry.path(), root).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
}

void answer(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path == "/") path = "/index.html";
  const auto found = files.find(path);
  // An unknown path gets the index document, and the content type below follows the same choice:
  // an absent /missing.js is answered as text/html.
  const std::string& body = found != files.end() ? found->second : files["/index.html"];
  // The stream borrows these bytes without copying or freeing them, so body has to refer to the
  // map's string, not to a local copy.
  GInputStream* stream = g_memory_input_stream_new_from_data(body.data(), static_cast<gssize>(body.size()), nullptr);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_content_type(response, contentType(found != files.end() ? path : "/index.html").c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "bare://localhost");
  // The response takes ownership of headers, so only response and stream are released below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  readFolder(argv[1]);
  gtk_init(&argc, &argv);
  const std::string data = std::string(g_get_user_data_dir()) + "/bare-window";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", data.c_str(),
                                                                      "base-cache-directory", data.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  // The scheme has to be registered before the view loads its first address.
  webkit_web_context_register_uri_scheme(context, "bare", answer, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
  GtkWidget* view = webkit_web_view_new_with_context(context);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1500, 940);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  talvera::gtk::attachTestProbe(WEBKIT_WEB_VIEW(view));
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(context);
  g_object_unref(manager);
  return 0;
}
