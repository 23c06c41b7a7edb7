// Window test probe: once the page has loaded, runs the body of an async JavaScript function
// read from TALVERA_TEST_PROBE_SCRIPT in the page, writes its JSON result (or "ERROR: …") to
// TALVERA_TEST_PROBE_OUT, then closes the window so the program ends as a user would end it.
// A script that returns "__reload__" has the page reloaded and runs again in the new document.
// TALVERA_TEST_PROBE_START_SCRIPT, when set, names a script run in every page at document start,
// before the page's own scripts (to observe the page from its very beginning).
// TALVERA_TEST_PROBE_PRINT, when set, has a print request of the page print without a dialog, as a
// PDF through GTK's "Print to File" printer, to the file and on the paper the window proposes, and
// the window closes only once that printing has ended.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gtk/test_probe.hpp"

namespace talvera::gtk {
namespace {

// The result with which a script asks for the page to be reloaded and itself run again there.
constexpr const char* kReloadResult = "\"__reload__\"";

struct Probe {
  std::string script;
  std::string out;
  bool started = false;
  int printing = 0;
  WebKitWebView* closeWhenPrinted = nullptr;
};

void writeResult(const Probe& probe, const std::string& text) {
  std::ofstream(probe.out) << text << '\n';
}

void closeWindow(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  if (gtk_widget_is_toplevel(toplevel)) gtk_widget_destroy(toplevel);
}

void onPrintEnded(WebKitPrintOperation* operation, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  g_signal_handlers_disconnect_by_data(operation, data);
  g_object_unref(operation);
  if (--probe->printing == 0 && probe->closeWhenPrinted != nullptr) closeWindow(probe->closeWhenPrinted);
}

void onPrintFailed(WebKitPrintOperation* operation, GError* error, gpointer data) {
  g_printerr("print failed: %s\n", error != nullptr ? error->message : "?");
  onPrintEnded(operation, data);
}

// The window's own print handler has run first and set the proposed file and paper; this one only
// picks the file printer and prints where the dialog would have proposed.
gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  GtkPrintSettings* proposed = webkit_print_operation_get_print_settings(operation);
  GtkPrintSettings* settings = proposed != nullptr ? gtk_print_settings_copy(proposed) : gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  webkit_print_operation_set_print_settings(operation, settings);
  g_object_unref(settings);
  ++probe->printing;
  g_object_ref(operation);
  g_signal_connect(operation, "finished", G_CALLBACK(onPrintEnded), probe);
  g_signal_connect(operation, "failed", G_CALLBACK(onPrintFailed), probe);
  webkit_print_operation_print(operation);
  return TRUE;
}

void onFinished(GObject* source, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  WebKitWebView* view = WEBKIT_WEB_VIEW(source);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(view, result, &error);
  if (value == nullptr) {
    writeResult(*probe, std::string("ERROR: ") + (error != nullptr ? error->message : "no result"));
    if (error != nullptr) g_error_free(error);
  } else {
    char* json = jsc_value_to_json(value, 0);
    const std::string text = json != nullptr ? json : "null";
    g_free(json);
    g_object_unref(value);
    if (text == kReloadResult) {
      // The script asked for the page to load again: it runs once more in the new document.
      probe->started = false;
      webkit_web_view_reload(view);
      return;
    }
    writeResult(*probe, text);
  }
  if (probe->printing > 0)
    probe->closeWhenPrinted = view;
  else
    closeWindow(view);
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  if (event != WEBKIT_LOAD_FINISHED || probe->started) return;
  probe->started = true;
  webkit_web_view_call_async_javascript_function(view, probe->script.c_str(), -1, nullptr, nullptr, nullptr,
                                                 nullptr, onFinished, probe);
}

}  // namespace

void attachTestProbe(WebKitWebView* view) {
  const char* scriptFile = g_getenv("TALVERA_TEST_PROBE_SCRIPT");
  const char* out = g_getenv("TALVERA_TEST_PROBE_OUT");
  if (scriptFile == nullptr || out == nullptr) return;
  if (const char* startFile = g_getenv("TALVERA_TEST_PROBE_START_SCRIPT")) {
    std::ifstream start(startFile);
    const std::string source(std::istreambuf_iterator<char>(start), {});
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
  }
  std::ifstream in(scriptFile);
  // Lives as long as the process: the web view may call back until the loop ends.
  auto* probe = new Probe{std::string(std::istreambuf_iterator<char>(in), {}), out, false, 0, nullptr};
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), probe);
  if (g_getenv("TALVERA_TEST_PROBE_PRINT") != nullptr) g_signal_connect(view, "print", G_CALLBACK(onPrint), probe);
}

}  // namespace talvera::gtk
