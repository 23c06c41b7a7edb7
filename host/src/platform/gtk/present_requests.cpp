#include "platform/gtk/present_requests.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

namespace talvera::gtk {

PresentRequests::PresentRequests(const app::ProfileLock& lock, const MainWindow& window)
    : lock_(lock), window_(window) {
  if (lock_.presentRequests() >= 0) source_ = g_unix_fd_add(lock_.presentRequests(), G_IO_IN, onRequest, this);
}

PresentRequests::~PresentRequests() {
  if (source_ != 0) g_source_remove(source_);
}

gboolean PresentRequests::onRequest(gint, GIOCondition, gpointer self) {
  const auto& requests = *static_cast<PresentRequests*>(self);
  if (requests.lock_.takePresentRequests() && requests.window_.widget() != nullptr) {
    gtk_window_present(GTK_WINDOW(requests.window_.widget()));
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace talvera::gtk
