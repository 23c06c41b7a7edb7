/*
 * Finds windows by title and sends them mouse and keyboard input through XTest. The events go to
 * the X server as if from real devices, so they land on whatever is under the pointer or holds the
 * focus; callers focus the window first. Each action ends with XSync, and most then pause so the
 * program can react.
 */
#include "x11_input.hpp"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

#include "x11_window.hpp"

namespace talvera::window_test {
namespace {

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

std::optional<Window> windowTitled(Display* display, const std::string& title) {
  for (const Window window : viewableTopLevels(display)) {
    if (windowTitle(display, window) == title) return window;
  }
  return std::nullopt;
}

std::optional<Window> waitForWindow(Display* display, const std::string& title, std::chrono::milliseconds limit) {
  std::optional<Window> window;
  // The result can be ignored: each try stores what it found, so after a timeout the window is
  // simply empty.
  waitFor([&] { return (window = windowTitled(display, title)).has_value(); }, limit);
  return window;
}

void focusWindow(Display* display, Window window) {
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  pause(300);
}

// Coordinates are relative to the window and are translated to the root, where the pointer moves.
// There is no pause afterwards, for callers that must act right after the click.
void clickAtNow(Display* display, Window window, int x, int y) {
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void clickAt(Display* display, Window window, int x, int y) {
  clickAtNow(display, window, x, y);
  pause(300);
}

// Modifiers go down before the key and come up after it in reverse order, so none stays held for
// the next key.
void pressKey(Display* display, KeySym keysym, bool shift, bool control) {
  const KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
  const KeyCode controlKey = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode key = XKeysymToKeycode(display, keysym);
  if (control) XTestFakeKeyEvent(display, controlKey, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftKey, True, CurrentTime);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shiftKey, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display, controlKey, False, CurrentTime);
  XSync(display, False);
  pause(30);
}

void typeText(Display* display, const std::string& text) {
  for (const char c : text) {
    // For printable ASCII the keysym equals the character code.
    const KeySym keysym = static_cast<KeySym>(static_cast<unsigned char>(c));
    const KeyCode key = XKeysymToKeycode(display, keysym);
    // Shift is needed when the key's unshifted level gives another symbol: for 'A' (0x41) that
    // level gives 'a' (0x61), so Shift is held; for 'a' they match and it is not.
    const bool shift = XkbKeycodeToKeysym(display, key, 0, 0) != keysym;
    pressKey(display, keysym, shift);
  }
}

}  // namespace talvera::window_test
