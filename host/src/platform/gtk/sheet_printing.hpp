#pragma once
// Printing from the page (window.print(), the printed sheet): WebKit's print dialog opens with the
// sheet's file name in the documents folder as the proposed PDF file, on A4. The page names the
// sheet through the bridge just before it prints ("fiche" when it did not).
#include <webkit2/webkit2.h>

#include "app/sheet_name_service.hpp"
#include "platform/gtk/signal_connection.hpp"

namespace talvera::gtk {

// Until the connection goes, which the name must outlive.
SignalConnection attachSheetPrinting(WebKitWebView* view, app::SheetName& name);

}  // namespace talvera::gtk
