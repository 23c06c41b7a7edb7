#pragma once
// The opening of a real-window test: the X display, then the program under test started and
// waited for until its window shows and its page is ready.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace talvera::window_test {

// The X display; nullptr, said on the error output as "<test>: no X display", when there is none.
Display* openDisplay(const std::string& test);

struct WindowRun {
  pid_t child = -1;
  std::optional<Window> main;  // the top-level window titled "Talvera"
  bool ready = false;          // the window showed and the page was ready in time
};

// Starts the program, its output appended to the file, waits up to 20 s for its window
// "Talvera", then up to 30 s for the page to be ready.
WindowRun startUntilReady(Display* display, const std::string& program, const std::string& output,
                          const std::function<bool()>& pageReady);

// Kills the program at once (SIGKILL), when it was started: for a run that did not get ready.
void killRun(pid_t child);

}  // namespace talvera::window_test
