#pragma once
// What the real-window tests share: their check lines, waiting on a condition, finding a window
// by its title on the X display, closing it as a window manager would, and starting and stopping
// the program under test with its output in a file.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvera::window_test {

// Prints "ok   <what>" or "FAIL <what>" and counts the failures.
void check(bool ok, const std::string& what);
int failureCount();

// Polls the condition every 100 ms until it holds or the limit has passed.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

std::string windowTitle(Display* display, Window window);

// The viewable top-level windows, bottom of the stack first (there is no window manager: they
// are the root's children).
std::vector<Window> viewableTopLevels(Display* display);

// The first viewable window with this title under parent (searched depth first).
std::optional<Window> findWindow(Display* display, Window parent, const std::string& title);

// Asks the window to close, as a window manager does for its close button (WM_DELETE_WINDOW).
void sendClose(Display* display, Window window);

// Starts the program with these arguments (after its own path); its output and errors are
// appended to the output file. -1 when it cannot start.
pid_t startProgram(const std::string& program, const std::string& output,
                   const std::vector<std::string>& arguments = {});

struct Ending {
  bool ended = false;  // false: still running at the limit, then killed
  int status = -1;     // as waitpid gives it
  double seconds = 0;  // from the request to close until the process ended
  bool cleanExit() const;
};

// Closes the window and waits up to 15 s for the process to end; kills it after that.
Ending stopProgram(Display* display, Window window, pid_t child);

// Waits up to the limit for a process that ends by itself; kills it after that.
Ending waitForEnd(pid_t child, std::chrono::milliseconds limit);

}  // namespace talvera::window_test
