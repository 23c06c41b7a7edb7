/*
 * Changes the window's size or the page's theme, then polls the page itself, so that success means
 * the page shows the change and not merely that it was requested.
 */
#include "page_view.hpp"

#include <chrono>
#include <string>

#include "x11_window.hpp"

namespace talvera::window_test {

bool resizeWindow(Display* display, Window window, int width, int height, const LivePage& page) {
  XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // This only makes the server process the request; the page lays itself out later, hence the wait
  // below.
  XSync(display, False);
  const std::string size = "innerWidth === " + std::to_string(width) + " && innerHeight === " + std::to_string(height);
  return waitFor([&] { return page.says(size); }, std::chrono::seconds(10));
}

bool setDarkMode(const LivePage& page, bool dark) {
  const std::string shown =
      std::string("document.documentElement.classList.contains('dark') === ") + (dark ? "true" : "false");
  // Clicks only when the theme must change; the button is picked by the title of the wanted mode.
  if (page.says(shown)) return true;
  page.evaluateJson("{ document.querySelector('.tpEntete button[title=\"" +
                    std::string(dark ? "Mode sombre" : "Mode clair") + "\"]').click(); return true }");
  return waitFor([&] { return page.says(shown); }, std::chrono::seconds(5));
}

}  // namespace talvera::window_test
