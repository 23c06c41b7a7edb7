#include "platform/gtk/sheet_printing.hpp"

#include <string>

#include "platform/gtk/file_dialogs.hpp"
#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {
namespace {

// Sets up the operation and lets WebKit's own handler run the dialog with it (FALSE): the dialog's
// "Print to File" printer then proposes that file.
gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
  const std::string name = static_cast<app::SheetName*>(data)->take();
  const std::string folder = documentsFolder();
  const GCharPtr path(g_build_filename(folder.c_str(), (name + ".pdf").c_str(), nullptr));
  const GCharPtr uri(g_filename_to_uri(path.get(), nullptr, nullptr));

  const GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.c_str());
  if (uri != nullptr) gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(operation, settings.get());

  const GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
  const PaperSizePtr a4(gtk_paper_size_new(GTK_PAPER_NAME_A4));
  gtk_page_setup_set_paper_size_and_default_margins(setup.get(), a4.get());
  webkit_print_operation_set_page_setup(operation, setup.get());
  return FALSE;
}

}  // namespace

SignalConnection attachSheetPrinting(WebKitWebView* view, app::SheetName& name) {
  return {view, "print", G_CALLBACK(onPrint), &name};
}

}  // namespace talvera::gtk
