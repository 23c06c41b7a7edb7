// Test probe of the backup window test (linked in place of the product's empty probe): lets the
// test read the page while it runs. Every 50 ms it looks for $TALVERA_PROBE_DIR/request.js; the
// script found there is run in the page and its result, as text, is written to response.txt ("!"
// and the message when the script failed). The test's clicks and keys are real X events, never
// scripts, so the page and the system dialogs see what a broker's input gives them.
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/test_probe.hpp"

namespace talvera::gtk {
namespace {

std::string folder;
WebKitWebView* view = nullptr;
bool running = false;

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

void attachTestProbe(WebKitWebView* webView) {
  const char* dir = g_getenv("TALVERA_PROBE_DIR");
  if (dir == nullptr) return;
  folder = dir;
  view = webView;
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
  g_timeout_add(50, poll, nullptr);
}

}  // namespace talvera::gtk
