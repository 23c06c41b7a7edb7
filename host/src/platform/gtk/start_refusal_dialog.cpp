#include "platform/gtk/start_refusal_dialog.hpp"

#include <gtk/gtk.h>

namespace talvera::gtk {

void showStartRefusal(const app::StartRefusal& refusal) {
  // Does nothing more when GTK has already started.
  if (!gtk_init_check(nullptr, nullptr)) return;
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s",
                                             refusal.wrong.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", refusal.toDo.c_str());
  // The button in French whatever the system's language, as the rest of the program.
  gtk_dialog_add_button(GTK_DIALOG(dialog), "Fermer", GTK_RESPONSE_CLOSE);
  gtk_window_set_title(GTK_WINDOW(dialog), app::kStartRefusalTitle);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Lets the display see the dialog go before the process ends.
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace talvera::gtk
