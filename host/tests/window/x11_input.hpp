#pragma once
// Input to the real window as a person gives it, through XTest: focus, clicks, keys and typed
// text; and waiting for a window, such as a file dialog, to appear by its title. Each step waits
// a moment after it, as a person's next step would.
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

namespace talvera::window_test {

// The first viewable top-level window with exactly this title.
std::optional<Window> windowTitled(Display* display, const std::string& title);
std::optional<Window> waitForWindow(Display* display, const std::string& title,
                                    std::chrono::milliseconds limit = std::chrono::seconds(20));

// Raises the window and gives it the keyboard.
void focusWindow(Display* display, Window window);

// A left click at a point of the window, in its own coordinates.
void clickAt(Display* display, Window window, int x, int y);
// The same click without the wait after it: returns as soon as the X server has it, for steps
// timed from a click.
void clickAtNow(Display* display, Window window, int x, int y);

void pressKey(Display* display, KeySym keysym, bool shift = false, bool control = false);

// Types printable ASCII text (Latin-1 key symbols are the characters' codes).
void typeText(Display* display, const std::string& text);

}  // namespace talvera::window_test
