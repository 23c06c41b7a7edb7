// Window smoke test: starts the real executable on the X display given by DISPLAY (an Xvfb
// server), then checks the window as the user sees it: title, size, position, minimum size,
// the page painted over the background colour, and a clean exit when the window is closed.
// The shipped build has no update address (updates off): the page's check at start neither
// fails nor logs anything, and no request leaves the machine.
// With "close-while-checking <file>" the window is closed once the update server has written
// that file (it has accepted the check's connection and will never answer): the process must
// end at once, with status 0, the transfer cancelled and the bridge's workers joined.
// Usage: window_smoke <talvera executable> <file for the program's output> [close-while-checking <file>]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "x11_window.hpp"

namespace {

using namespace talvera::window_test;

unsigned long pixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel & 0xFFFFFF;
}

bool headerPainted(Display* display, Window window) {
  // The header is the page's card colour across the top; the bare window is 0x11161E.
  constexpr unsigned long kBackground = 0x11161E;
  for (const int x : {300, 700, 1100}) {
    if (pixelAt(display, window, x, 20) != kBackground) return true;
  }
  return false;
}

bool fileContains(const char* path, const std::string& text) {
  std::ifstream in(path);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return content.find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const bool closeWhileChecking = argc == 5 && std::string(argv[3]) == "close-while-checking";
  if (argc != 3 && !closeWhileChecking) {
    std::cerr << "usage: window_smoke <talvera executable> <output file> [close-while-checking <file>]\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "window_smoke: no X display\n";
    return 2;
  }
  const pid_t child = startProgram(argv[1], argv[2]);
  if (child < 0) {
    std::cerr << "window_smoke: cannot start " << argv[1] << '\n';
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  std::optional<Window> window;
  check(waitFor([&] { return (window = findWindow(display, root, "Talvera")).has_value(); }, std::chrono::seconds(30)),
        "a window titled \"Talvera\" appears");
  if (!window) {
    kill(child, SIGKILL);
    return 1;
  }

  XWindowAttributes attributes;
  XGetWindowAttributes(display, *window, &attributes);
  Window unused = 0;
  int x = 0;
  int y = 0;
  XTranslateCoordinates(display, *window, root, 0, 0, &x, &y, &unused);
  check(attributes.width == 1500 && attributes.height == 940,
        "inner size 1500 x 940 (got " + std::to_string(attributes.width) + " x " + std::to_string(attributes.height) + ")");
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  check(x == (screenWidth - 1500) / 2 && y == (screenHeight - 940) / 2,
        "centred on the screen (at " + std::to_string(x) + ", " + std::to_string(y) + ")");

  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(display, *window, &hints, &supplied);
  check((hints.flags & PMinSize) && hints.min_width == 1050 && hints.min_height == 700,
        "minimum size 1050 x 700 (got " + std::to_string(hints.min_width) + " x " + std::to_string(hints.min_height) + ")");
  check(!(hints.flags & PMaxSize), "no maximum size");

  check(waitFor([&] { return headerPainted(display, *window); }, std::chrono::seconds(30)),
        "the page paints its header over the background colour");

  if (closeWhileChecking) {
    check(waitFor([&] { return access(argv[4], F_OK) == 0; }, std::chrono::seconds(30)),
          "the update check has connected to the server");
    check(!fileContains(argv[2], "plugin:updater|check failed:"), "the update check is still waiting");
    const Ending ending = stopProgram(display, *window, child);
    check(ending.ended && ending.seconds < 5, "closing the window during the check ends the process within 5 s (" +
                                                  std::to_string(ending.seconds) + " s)");
    check(ending.cleanExit(), "the process ends with status 0");
    XCloseDisplay(display);
    return failureCount() == 0 ? 0 : 1;
  }

  // The shipped build has no update address: updates are off, so the page's check at start
  // sends nothing, fails nothing and logs nothing.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  check(!fileContains(argv[2], "plugin:updater|check failed:"), "the update check at start does not fail");

  check(stopProgram(display, *window, child).cleanExit(), "closing the window ends the process with status 0");
  check(!fileContains(argv[2], "[maj]"), "the page says nothing about updates");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
