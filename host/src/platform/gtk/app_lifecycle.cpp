/*
 * Posts the exit to the main thread, where the first code is kept and a running GTK loop is quit.
 */
#include "platform/gtk/app_lifecycle.hpp"

#include <gtk/gtk.h>

namespace talvera::gtk {

void AppLifecycle::requestExit(int code) {
  runner_.postToMain([this, code] {
    if (exitCode_) return;
    exitCode_ = code;
    if (gtk_main_level() > 0) gtk_main_quit();
  });
}

}  // namespace talvera::gtk
