#pragma once
// Printing from the page (window.print(), the printed sheet): WebKit's print dialog opens with the
// sheet's file name in the documents folder as the proposed PDF file, on A4. The page names the
// sheet through the bridge just before it prints ("fiche" when it did not).
#include <webkit2/webkit2.h>

#include "app/sheet_name_service.hpp"

namespace talvera::gtk {

// The name must outlive the view.
void attachSheetPrinting(WebKitWebView* view, app::SheetName& name);

}  // namespace talvera::gtk
