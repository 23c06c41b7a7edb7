#include "platform/gtk/window_icon.hpp"

#include "platform/gtk/glib_handles.hpp"

namespace talvera::gtk {

void setWindowIcon(GtkWindow* window, const assets::AssetStore& assets, const std::string& key) {
  const assets::AssetResponse response = assets.respond(assets.origin() + "/" + key);
  if (response.status != 200 || response.body.empty()) return;
  const GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  const auto* bytes = reinterpret_cast<const guchar*>(response.body.data());
  // The loader must be closed even when writing failed; its image counts only when both succeed.
  const bool written = gdk_pixbuf_loader_write(loader.get(), bytes, response.body.size(), nullptr) != FALSE;
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr) != FALSE;
  if (!written || !closed) return;
  GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
  if (image != nullptr) gtk_window_set_icon(window, image);
}

}  // namespace talvera::gtk
