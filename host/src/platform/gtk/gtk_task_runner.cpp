#include "platform/gtk/gtk_task_runner.hpp"

#include <glib.h>

#include <thread>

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

void GtkTaskRunner::runInBackground(std::function<void()> work) { std::thread(std::move(work)).detach(); }

void GtkTaskRunner::postToMain(std::function<void()> task) { queue_.post(std::move(task)); }

}  // namespace talvera::gtk
