#pragma once
// The native dialogs behind the page's downloads and file inputs. A download asks where to save,
// proposing the page's file name in the user's documents folder, and tells the user when the file
// could not be written; a file input opens the system file picker in the same folder.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <list>
#include <memory>
#include <string>

#include "platform/gtk/signal_connection.hpp"

namespace talvera::gtk {

// The documents folder when the desktop names one that exists, else the home folder.
std::string documentsFolder();

class FileDialogs {
 public:
  // The context, the view and the window must outlive this object.
  FileDialogs(WebKitWebContext* context, WebKitWebView* view, GtkWindow* parent);
  // A dialog still open is closed and what it was asked for is cancelled.
  ~FileDialogs();
  FileDialogs(const FileDialogs&) = delete;
  FileDialogs& operator=(const FileDialogs&) = delete;

 private:
  class PendingDialog;

  static void onDownloadStarted(WebKitWebContext* context, WebKitDownload* download, gpointer self);
  static gboolean onDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer self);
  static void onDownloadFailed(WebKitDownload* download, GError* error, gpointer self);
  static gboolean onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer self);
  static void onAnswered(GtkNativeDialog* dialog, gint response, gpointer pending);

  GtkWindow* parent_;
  // Each shown dialog has one owner here, until it is answered or this object goes.
  std::list<std::unique_ptr<PendingDialog>> pending_;
  SignalConnections connections_;
};

}  // namespace talvera::gtk
