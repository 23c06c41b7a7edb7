#pragma once
// How the window shows the page: its size and its theme, each changed and waited for until the
// page shows it.
#include <X11/Xlib.h>

#include "live_page.hpp"

namespace talvera::window_test {

// Resizes the window, then waits up to 10 s for the page's viewport to have that size.
bool resizeWindow(Display* display, Window window, int width, int height, const LivePage& page);

// Turns dark mode on or off with the header's theme button, then waits up to 5 s for the page
// to show it; true at once when it already does.
bool setDarkMode(const LivePage& page, bool dark);

}  // namespace talvera::window_test
