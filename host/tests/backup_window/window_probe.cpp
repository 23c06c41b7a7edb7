// Test-only GTK module, loaded into the program with GTK_MODULES: lets a window test read the
// page. Every 50 ms it looks for $TALVERA_PROBE_DIR/request.js; the script found there is run in
// the main window's web view and its result, as text, is written to response.txt ("!" and the
// message when the script failed). The test's clicks and keys are real X events, never scripts.
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

std::string folder;
WebKitWebView* view = nullptr;
bool running = false;

WebKitWebView* findView(GtkWidget* widget) {
  if (WEBKIT_IS_WEB_VIEW(widget)) return WEBKIT_WEB_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  WebKitWebView* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = findView(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

WebKitWebView* findMainView() {
  GList* windows = gtk_window_list_toplevels();
  WebKitWebView* found = nullptr;
  for (GList* window = windows; window != nullptr && found == nullptr; window = window->next) {
    found = findView(GTK_WIDGET(window->data));
  }
  g_list_free(windows);
  return found;
}

void answer(const std::string& text) {
  const std::string partial = folder + "/response.part";
  g_file_set_contents(partial.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr);
  g_rename(partial.c_str(), (folder + "/response.txt").c_str());
}

void onEvaluated(GObject* source, GAsyncResult* result, gpointer) {
  running = false;
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value == nullptr) {
    answer(std::string("!") + error->message);
    g_error_free(error);
    return;
  }
  gchar* text = jsc_value_to_string(value);
  answer(text);
  g_free(text);
  g_object_unref(value);
}

gboolean poll(gpointer) {
  if (view == nullptr) {
    view = findMainView();
    if (view != nullptr) g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
  }
  if (view == nullptr || running) return G_SOURCE_CONTINUE;
  const std::string request = folder + "/request.js";
  gchar* script = nullptr;
  if (!g_file_get_contents(request.c_str(), &script, nullptr, nullptr)) return G_SOURCE_CONTINUE;
  g_unlink(request.c_str());
  running = true;
  webkit_web_view_evaluate_javascript(view, script, -1, nullptr, nullptr, nullptr, onEvaluated, nullptr);
  g_free(script);
  return G_SOURCE_CONTINUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
  const char* dir = g_getenv("TALVERA_PROBE_DIR");
  if (dir == nullptr) return;
  folder = dir;
  g_timeout_add(50, poll, nullptr);
}
