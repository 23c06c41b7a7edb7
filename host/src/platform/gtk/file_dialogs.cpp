#include "platform/gtk/file_dialogs.hpp"

#include <string>
#include <vector>

#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {

std::string documentsFolder() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  if (documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
  return g_get_home_dir();
}

namespace {

GObjectPtr<GtkFileChooserNative> newChooser(const char* title, GtkWindow* parent, GtkFileChooserAction action,
                                            const char* acceptLabel) {
  GObjectPtr<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(title, parent, action, acceptLabel, "_Annuler"));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog.get()), TRUE);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog.get()), documentsFolder().c_str());
  return dialog;
}

// Shows the dialog, which lives until it is answered: the answer handler adopts the dialog's
// reference and the one of the object it answers for, given here with the handler.
void showUntilAnswered(GObjectPtr<GtkFileChooserNative> dialog, GCallback onAnswer, gpointer answeredObject) {
  g_signal_connect(dialog.get(), "response", onAnswer, answeredObject);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog.get()));
  static_cast<void>(dialog.release());
}

void onSaveAnswered(GtkNativeDialog* dialog, gint response, gpointer data) {
  const GObjectPtr<GtkNativeDialog> shownDialog(dialog);
  const GObjectPtr<WebKitDownload> download(static_cast<WebKitDownload*>(data));
  if (response == GTK_RESPONSE_ACCEPT) {
    const GCharPtr uri(gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(dialog)));
    // The dialog has asked before replacing an existing file; without this a second export of
    // the same day would fail on the existing file.
    webkit_download_set_allow_overwrite(download.get(), TRUE);
    webkit_download_set_destination(download.get(), uri.get());
  } else {
    webkit_download_cancel(download.get());
  }
}

// Answered later: the download waits until a destination is set or it is cancelled.
gboolean onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer parent) {
  auto dialog = newChooser("Enregistrer le fichier", GTK_WINDOW(parent), GTK_FILE_CHOOSER_ACTION_SAVE, "_Enregistrer");
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog.get()), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog.get()), suggestedName);
  showUntilAnswered(std::move(dialog), G_CALLBACK(onSaveAnswered), g_object_ref(download));
  return TRUE;
}

void onDownloadFailed(WebKitDownload* download, GError* error, gpointer parent) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  const gchar* destination = webkit_download_get_destination(download);
  const GCharPtr path(destination != nullptr ? g_filename_from_uri(destination, nullptr, nullptr) : nullptr);
  const auto flags = static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT);
  GtkWidget* message = gtk_message_dialog_new(GTK_WINDOW(parent), flags, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                              "Le fichier n'a pas pu être enregistré.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message),
                                           "%s\n\n%s\n\nChoisissez un autre emplacement et recommencez.",
                                           path ? path.get() : "", error->message);
  gtk_window_set_title(GTK_WINDOW(message), "Fichier non enregistré");
  // A top-level window: GTK holds it until it is destroyed, on its answer.
  g_signal_connect(message, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(message);
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer parent) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), parent);
  g_signal_connect(download, "failed", G_CALLBACK(onDownloadFailed), parent);
}

void onOpenAnswered(GtkNativeDialog* dialog, gint response, gpointer data) {
  const GObjectPtr<GtkNativeDialog> shownDialog(dialog);
  const GObjectPtr<WebKitFileChooserRequest> request(static_cast<WebKitFileChooserRequest*>(data));
  if (response == GTK_RESPONSE_ACCEPT) {
    const StringListPtr files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog)));
    std::vector<const gchar*> names;
    for (GSList* item = files.get(); item != nullptr; item = item->next) {
      names.push_back(static_cast<gchar*>(item->data));
    }
    names.push_back(nullptr);
    webkit_file_chooser_request_select_files(request.get(), names.data());
  } else {
    webkit_file_chooser_request_cancel(request.get());
  }
}

gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer parent) {
  auto dialog = newChooser("Ouvrir un fichier", GTK_WINDOW(parent), GTK_FILE_CHOOSER_ACTION_OPEN, "_Ouvrir");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog.get()),
                                       webkit_file_chooser_request_get_select_multiple(request));
  // The input's accepted types, as the page lists them.
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog.get()), filter);
  }
  showUntilAnswered(std::move(dialog), G_CALLBACK(onOpenAnswered), g_object_ref(request));
  return TRUE;
}

}  // namespace

void attachFileDialogs(WebKitWebContext* context, WebKitWebView* view, GtkWindow* parent) {
  g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), parent);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), parent);
}

}  // namespace talvera::gtk
