/*
 * Passes posted tasks to the queue, whose wake-up callback adds a GLib idle source that drains it
 * once and then removes itself.
 */
#include "platform/gtk/gtk_task_runner.hpp"

#include <glib.h>

namespace talvera::gtk {

GtkTaskRunner::GtkTaskRunner()
    : queue_([this] {
        g_idle_add(
            [](gpointer self) -> gboolean {
              static_cast<GtkTaskRunner*>(self)->queue_.drain();
              return G_SOURCE_REMOVE;
            },
            this);
      }) {}

GtkTaskRunner::~GtkTaskRunner() { discardPending(); }

void GtkTaskRunner::postToMain(std::function<void()> task) { queue_.post(std::move(task)); }

void GtkTaskRunner::discardPending() {
  queue_.close();
  // One call removes at most one source, hence the loop.
  while (g_idle_remove_by_data(this)) {
  }
}

}  // namespace talvera::gtk
