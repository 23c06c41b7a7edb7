/*
 * Builds JavaScript that finds an element, asks the page where it is, and turns the answer into
 * X11 input. The element expressions are only text: they are evaluated afresh when the middle is
 * computed, just before the click.
 */
#include "page_input.hpp"

#include <X11/keysym.h>

#include <nlohmann/json.hpp>

#include "x11_input.hpp"

namespace talvera::window_test {

using nlohmann::json;

// JSON escaping keeps quotes and backslashes in the text from ending the literal early.
std::string quoted(const std::string& text) { return json(text).dump(); }

// An element under display: none has no client rects, which is how hidden matches are passed over.
std::string elementReading(const std::string& text) {
  return "[...document.querySelectorAll('button, label')].find((e) => e.textContent.trim() === " + quoted(text) +
         " && e.getClientRects().length > 0)";
}

std::string elementStartingWith(const std::string& text) {
  return "[...document.querySelectorAll('button, label')].find((e) => e.textContent.trim().startsWith(" +
         quoted(text) + ") && e.getClientRects().length > 0)";
}

std::optional<std::pair<int, int>> middleOf(const LivePage& page, const std::string& element) {
  const json box = page.evaluateJson("{ const e = " + element +
                                     "; if (!e) return null; const r = e.getBoundingClientRect(); "
                                     "return [r.x + r.width / 2, r.y + r.height / 2] }");
  // Null stands both for no element and for no answer. Otherwise fractions are cut off: x 100 and
  // width 51 give 125.5, so 125.
  if (!box.is_array()) return std::nullopt;
  return std::make_pair(static_cast<int>(box[0].get<double>()), static_cast<int>(box[1].get<double>()));
}

bool clickElement(Display* display, Window window, const LivePage& page, const std::string& element) {
  const auto middle = middleOf(page, element);
  if (!middle) return false;
  focusWindow(display, window);
  clickAt(display, window, middle->first, middle->second);
  return true;
}

// Focus comes first because the fake keys go to whichever window holds it.
void pickFile(Display* display, Window picker, const std::string& path) {
  focusWindow(display, picker);
  pressKey(display, XK_l, false, true);
  typeText(display, path);
  pressKey(display, XK_Return);
}

}  // namespace talvera::window_test
