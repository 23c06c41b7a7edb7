#pragma once
// The file name the print dialog proposes for the printed sheet. Before it prints its sheet the page
// names it "fiche-<reference>-<date>"; the name is the page's text, so only a plain name of letters,
// digits, "-" and "_" is taken, never a path.
#include <string>
#include <string_view>

namespace talvera::app {

// "fiche-810MIA00123-2026-12-15" for that name; "fiche" for any other.
std::string sheetBaseName(std::string_view pageName);

}  // namespace talvera::app
