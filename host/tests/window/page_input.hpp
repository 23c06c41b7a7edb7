#pragma once
// The page's elements aimed at as a person aims at them: an element named by a JavaScript
// expression is found through the live probe and clicked in its middle through XTest; and a file
// chosen in the system's file picker by typing its path.
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>

#include "live_page.hpp"

namespace talvera::window_test {

// The text as a JavaScript string literal.
std::string quoted(const std::string& text);

// The first visible button or label reading exactly this text (an expression in the page).
std::string elementReading(const std::string& text);
// The first visible button or label whose text starts with this text.
std::string elementStartingWith(const std::string& text);

// The middle of the element the expression names, in the window's coordinates; nothing when it
// is not on screen.
std::optional<std::pair<int, int>> middleOf(const LivePage& page, const std::string& element);

// Gives the window the keyboard and clicks the middle of the element; false when it is not on
// screen.
bool clickElement(Display* display, Window window, const LivePage& page, const std::string& element);

// In the system's file picker: Ctrl+L, the path typed, Enter.
void pickFile(Display* display, Window picker, const std::string& path);

}  // namespace talvera::window_test
