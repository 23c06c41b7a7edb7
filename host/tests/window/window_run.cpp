/*
 * Opens the display, starts the program and waits for it in two stages, keeping the process id
 * even when a stage fails so the caller can still end it.
 */
#include "window_run.hpp"

#include <signal.h>

#include <iostream>

#include "x11_input.hpp"
#include "x11_window.hpp"

namespace talvera::window_test {

Display* openDisplay(const std::string& test) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) std::cerr << test << ": no X display\n";
  return display;
}

WindowRun startUntilReady(Display* display, const std::string& program, const std::string& output,
                          const std::function<bool()>& pageReady) {
  WindowRun run;
  run.child = startProgram(program, output);
  run.main = waitForWindow(display, "Talvera");
  // Without a window the page is not waited for.
  run.ready = run.main && waitFor(pageReady, std::chrono::seconds(30));
  return run;
}

void killRun(pid_t child) {
  // The guard matters: kill with -1, the default child, would signal every process it may, and 0
  // the caller's own group.
  if (child > 0) kill(child, SIGKILL);
}

}  // namespace talvera::window_test
