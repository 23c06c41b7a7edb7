#pragma once
// Brings the main window to the front each time another launch on the profile asks for it,
// while this object lives.
#include <glib.h>

#include "app/profile_lock.hpp"
#include "platform/gtk/main_window.hpp"

namespace talvera::gtk {

class PresentRequests {
 public:
  // Both must outlive this object.
  PresentRequests(const app::ProfileLock& lock, const MainWindow& window);
  ~PresentRequests();
  PresentRequests(const PresentRequests&) = delete;
  PresentRequests& operator=(const PresentRequests&) = delete;

 private:
  static gboolean onRequest(gint fd, GIOCondition condition, gpointer self);

  const app::ProfileLock& lock_;
  const MainWindow& window_;
  guint source_ = 0;  // the watch on the lock's request channel, removed with this object
};

}  // namespace talvera::gtk
