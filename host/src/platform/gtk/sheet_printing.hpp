#pragma once
// Printing from the page (window.print(), the printed sheet): WebKit's print dialog opens with the
// sheet's file name in the documents folder as the proposed PDF file, on A4.
#include <webkit2/webkit2.h>

namespace talvera::gtk {

void attachSheetPrinting(WebKitWebView* view);

}  // namespace talvera::gtk
