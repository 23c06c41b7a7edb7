#pragma once
// A seam for the window tests: the product links a probe that does nothing; a test build links
// one that runs a script in the page once it has loaded, writes the result and closes the window.
#include <webkit2/webkit2.h>

namespace talvera::gtk {

void attachTestProbe(WebKitWebView* view);

}  // namespace talvera::gtk
