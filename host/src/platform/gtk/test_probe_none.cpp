#include "platform/gtk/test_probe.hpp"

namespace talvera::gtk {

// The product has no probe.
void attachTestProbe(WebKitWebView*) {}

}  // namespace talvera::gtk
