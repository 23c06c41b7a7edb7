#pragma once
// Answers the web view's requests of the asset scheme from the asset store.
#include <webkit2/webkit2.h>

#include "assets/asset_store.hpp"

namespace talvera::gtk {

// Registers the scheme as secure and CORS-enabled (module scripts load in CORS mode) and
// installs the handler. The store must outlive the context.
void registerAssetScheme(WebKitWebContext* context, const char* scheme, const assets::AssetStore& store);

}  // namespace talvera::gtk
