/*
 * Turns WebKit's download and file-input signals into native GTK choosers that are answered later,
 * from the event loop. Each signal handler builds a chooser, stores it in pending_ with the WebKit
 * object it answers for, shows it and returns at once. The chooser's response then runs the
 * matching answer function and removes the entry. An entry destroyed before that answers with a
 * cancel, so the WebKit object is not left waiting. Downloads that fail for another reason than a
 * cancel end in an error message.
 */
#include "platform/gtk/file_dialogs.hpp"

#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {

std::string documentsFolder() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  // GLib gives null when the desktop names no documents folder, and a configured folder may since
  // have been deleted, so both are checked.
  if (documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
  return g_get_home_dir();
}

namespace {

GObjectPtr<GtkFileChooserNative> newChooser(const char* title, GtkWindow* parent, GtkFileChooserAction action,
                                            const char* acceptLabel) {
  // The native chooser is no widget that GTK keeps alive: this reference is what holds it, so it
  // must be kept until the answer.
  GObjectPtr<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(title, parent, action, acceptLabel, "_Annuler"));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog.get()), TRUE);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog.get()), documentsFolder().c_str());
  return dialog;
}

// A download waits until a destination is set or it is cancelled.
void answerSave(GtkFileChooser* dialog, GObject* answered, gint response) {
  WebKitDownload* download = WEBKIT_DOWNLOAD(answered);
  if (response == GTK_RESPONSE_ACCEPT) {
    const GCharPtr uri(gtk_file_chooser_get_uri(dialog));
    // The dialog has asked before replacing an existing file; without this a second export of
    // the same day would fail on the existing file.
    webkit_download_set_allow_overwrite(download, TRUE);
    // Setting the destination lets the download go on, so the overwrite permission has to be in
    // place before it.
    webkit_download_set_destination(download, uri.get());
  } else {
    webkit_download_cancel(download);
  }
}

void answerOpen(GtkFileChooser* dialog, GObject* answered, gint response) {
  WebKitFileChooserRequest* request = WEBKIT_FILE_CHOOSER_REQUEST(answered);
  if (response == GTK_RESPONSE_ACCEPT) {
    const StringListPtr files(gtk_file_chooser_get_filenames(dialog));
    // The array only borrows the names: the list owns the strings and frees them at the end of
    // this block, after the request has been given them.
    std::vector<const gchar*> names;
    for (GSList* item = files.get(); item != nullptr; item = item->next) {
      names.push_back(static_cast<gchar*>(item->data));
    }
    // WebKit finds the end of the array by its null entry: two chosen files make three entries.
    names.push_back(nullptr);
    webkit_file_chooser_request_select_files(request, names.data());
  } else {
    webkit_file_chooser_request_cancel(request);
  }
}

}  // namespace

// One shown chooser and the object it answers for (the download or the file input's request),
// both held until the answer. Dropped unanswered, it closes the chooser and cancels.
class FileDialogs::PendingDialog {
 public:
  using Answer = void (*)(GtkFileChooser* dialog, GObject* answered, gint response);

  // Takes a reference of its own on the answered object, since the signal that brought it ends
  // long before the user answers. The response connection is the last member, so the dialog it
  // connects to is already in place.
  PendingDialog(FileDialogs& owner, GObjectPtr<GtkFileChooserNative> dialog, gpointer answered, Answer answer)
      : owner_(owner),
        dialog_(std::move(dialog)),
        answered_(G_OBJECT(g_object_ref(answered))),
        answer_(answer),
        response_(dialog_.get(), "response", G_CALLBACK(onAnswered), this) {}
  PendingDialog(const PendingDialog&) = delete;
  PendingDialog& operator=(const PendingDialog&) = delete;
  ~PendingDialog() {
    // Disconnected first, so that closing the chooser cannot call back into an entry that is being
    // destroyed.
    response_.disconnect();
    if (answer_ == nullptr) return;
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(dialog_.get()));
    // The chooser is destroyed but still referenced here, and the cancel branch of both answer
    // functions leaves it unread.
    answer_(GTK_FILE_CHOOSER(dialog_.get()), answered_.get(), GTK_RESPONSE_CANCEL);
  }

  void show() { gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog_.get())); }
  void answer(gint response) {
    // The function is cleared before it runs, so the destructor finds null and does not send a
    // cancel after the real answer.
    std::exchange(answer_, nullptr)(GTK_FILE_CHOOSER(dialog_.get()), answered_.get(), response);
  }
  FileDialogs& owner() const { return owner_; }

 private:
  FileDialogs& owner_;
  GObjectPtr<GtkFileChooserNative> dialog_;
  GObjectPtr<GObject> answered_;
  Answer answer_;  // null once answered
  SignalConnection response_;
};

FileDialogs::FileDialogs(WebKitWebContext* context, WebKitWebView* view, GtkWindow* parent) : parent_(parent) {
  connections_.connect(context, "download-started", G_CALLBACK(onDownloadStarted), this);
  connections_.connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), this);
}

// The entries are cleared by hand because connections_ is declared after pending_ and would
// otherwise be destroyed first, taking the failure handler with it.
FileDialogs::~FileDialogs() {
  // Before the handlers go: cancelling a download may report its failure at once.
  pending_.clear();
}

void FileDialogs::onAnswered(GtkNativeDialog*, gint response, gpointer pending) {
  auto* answered = static_cast<PendingDialog*>(pending);
  answered->answer(response);
  // The owner's list is fetched while the entry still exists; the removal below destroys it, and
  // with it the connection this call came through.
  auto& dialogs = answered->owner().pending_;
  // The raw pointer is captured by value and only compared, so the entry can go during the search.
  dialogs.remove_if([answered](const auto& dialog) { return dialog.get() == answered; });
}

void FileDialogs::onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  auto& dialogs = *static_cast<FileDialogs*>(self);
  // These connections sit with the permanent ones, so a download that outlasts this object no
  // longer calls into it.
  dialogs.connections_.connect(download, "decide-destination", G_CALLBACK(onDecideDestination), self);
  dialogs.connections_.connect(download, "failed", G_CALLBACK(onDownloadFailed), self);
}

// Answered later: the download waits until a destination is set or it is cancelled.
gboolean FileDialogs::onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer self) {
  auto& dialogs = *static_cast<FileDialogs*>(self);
  auto dialog = newChooser("Enregistrer le fichier", dialogs.parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Enregistrer");
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog.get()), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog.get()), suggestedName);
  // The entry joins the list before the chooser is shown, so a response always finds it there to
  // remove.
  dialogs.pending_.push_back(std::make_unique<PendingDialog>(dialogs, std::move(dialog), download, answerSave));
  dialogs.pending_.back()->show();
  // TRUE tells WebKit that the destination is being decided here, although none is set yet.
  return TRUE;
}

void FileDialogs::onDownloadFailed(WebKitDownload* download, GError* error, gpointer self) {
  // Dismissing the save dialog cancels the download, which WebKit also reports as a failure; the
  // user chose that and needs no message.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  const gchar* destination = webkit_download_get_destination(download);
  const GCharPtr path(destination != nullptr ? g_filename_from_uri(destination, nullptr, nullptr) : nullptr);
  const auto flags = static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT);
  GtkWidget* message = gtk_message_dialog_new(static_cast<FileDialogs*>(self)->parent_, flags, GTK_MESSAGE_ERROR,
                                              GTK_BUTTONS_CLOSE, "Le fichier n'a pas pu être enregistré.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message),
                                           "%s\n\n%s\n\nChoisissez un autre emplacement et recommencez.",
                                           path ? path.get() : "", error->message);
  gtk_window_set_title(GTK_WINDOW(message), "Fichier non enregistré");
  // A top-level window: GTK holds it until it is destroyed, on its answer or with its parent.
  g_signal_connect(message, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(message);
}

gboolean FileDialogs::onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self) {
  auto& dialogs = *static_cast<FileDialogs*>(self);
  auto dialog = newChooser("Ouvrir un fichier", dialogs.parent_, GTK_FILE_CHOOSER_ACTION_OPEN, "_Ouvrir");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog.get()),
                                       webkit_file_chooser_request_get_select_multiple(request));
  // The input's accepted types, as the page lists them.
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog.get()), filter);
  }
  dialogs.pending_.push_back(std::make_unique<PendingDialog>(dialogs, std::move(dialog), request, answerOpen));
  dialogs.pending_.back()->show();
  // TRUE keeps WebKit from opening its own chooser for the same request.
  return TRUE;
}

}  // namespace talvera::gtk
