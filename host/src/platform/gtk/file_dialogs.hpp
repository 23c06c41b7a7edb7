#pragma once
// The native dialogs behind the page's downloads and file inputs. A download asks where to save,
// proposing the page's file name in the user's documents folder, and tells the user when the file
// could not be written; a file input opens the system file picker in the same folder.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace talvera::gtk {

// The documents folder when the desktop names one that exists, else the home folder.
std::string documentsFolder();

// The context, the view and the window must live as long as the dialogs they open.
void attachFileDialogs(WebKitWebContext* context, WebKitWebView* view, GtkWindow* parent);

}  // namespace talvera::gtk
