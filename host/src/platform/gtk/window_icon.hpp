#pragma once
// The main window's icon, drawn from the page's own icon in the compiled-in assets, so that the
// window shows it whether or not the program is installed.
#include <gtk/gtk.h>

#include <string>

#include "assets/asset_store.hpp"

namespace talvera::gtk {

// Sets the icon from the asset at this key; without a readable image the window keeps none.
void setWindowIcon(GtkWindow* window, const assets::AssetStore& assets, const std::string& key);

}  // namespace talvera::gtk
