// Two launches on one profile, as when the desktop menu is clicked twice: the second brings the
// first one's window to the front and ends at once with status 0, never opening the page, so it
// cannot write its own copy of the storage over the first one's. The first keeps running and
// keeps its data, also after it is closed and started again. A launch on another profile opens
// its own window.
// Usage: single_instance_test <talvera test build with the live probe> <work folder>
// The probe folder is $TALVERA_PROBE_DIR; the profile follows XDG_DATA_HOME.
#include <X11/Xlib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "live_page.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace talvera::window_test;

Display* display = nullptr;

std::vector<Window> windowsTitled(const std::string& title) {
  std::vector<Window> found;
  for (const Window window : viewableTopLevels(display)) {
    if (windowTitle(display, window) == title) found.push_back(window);
  }
  return found;
}

std::optional<Window> waitForTalvera() {
  std::optional<Window> window;
  waitFor([&] {
    const auto found = windowsTitled("Talvera");
    if (found.size() == 1) window = found[0];
    return window.has_value();
  }, std::chrono::seconds(30));
  return window;
}

// True when `upper` is stacked above `lower` (the root's children come bottom first).
bool stackedAbove(Window upper, Window lower) {
  const auto stack = viewableTopLevels(display);
  const auto upperAt = std::find(stack.begin(), stack.end(), upper);
  const auto lowerAt = std::find(stack.begin(), stack.end(), lower);
  return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

bool running(pid_t child) { return waitpid(child, nullptr, WNOHANG) == 0; }

// Starts the program with the environment changed for it only.
pid_t startWith(const std::string& program, const std::string& output,
                const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const auto& [name, value] : changes) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  const pid_t child = startProgram(program, output);
  for (const auto& [name, value] : saved) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
  return child;
}

const char* const kPageReady = "!!document.querySelector('.wsDateInput')";
const char* const kMarker = "localStorage.getItem('talvera_test_profile')";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::getenv("TALVERA_PROBE_DIR") == nullptr) {
    std::cerr << "usage: TALVERA_PROBE_DIR=<folder> single_instance_test <talvera> <work folder>\n";
    return 2;
  }
  const std::string program = argv[1];
  const fs::path work = argv[2];
  const LivePage page(std::getenv("TALVERA_PROBE_DIR"));
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "single_instance_test: no X display\n";
    return 2;
  }

  const pid_t first = startProgram(program, (work / "first.out").string());
  const auto window = waitForTalvera();
  const bool ready = window && waitFor([&] { return page.says(kPageReady); }, std::chrono::seconds(30));
  check(ready, "the first launch opens its window and the page answers the probe");
  if (!ready) {
    kill(first, SIGKILL);
    return 1;
  }
  check(page.evaluateJson("(localStorage.setItem('talvera_test_profile', 'premier'), " + std::string(kMarker) + ")") ==
            "premier",
        "the first window's page stores a value");

  // A window of the test's own, over the first one, so bringing it to the front shows.
  const Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1920, 1080, 0, 0, 0);
  XMapRaised(display, cover);
  XSync(display, False);
  check(waitFor([&] { return stackedAbove(cover, *window); }, std::chrono::seconds(5)),
        "another window covers the first one");

  const pid_t second = startProgram(program, (work / "second.out").string());
  const Ending ending = waitForEnd(second, std::chrono::seconds(20));
  check(ending.ended && ending.seconds < 5,
        "the second launch on the profile ends within 5 s (" + std::to_string(ending.seconds) + " s)");
  check(ending.cleanExit(), "the second launch ends with status 0");
  check(readText(work / "second.out").find("Talvera est déjà ouvert") != std::string::npos,
        "the second launch says the program is already open");
  check(waitFor([&] { return stackedAbove(*window, cover); }, std::chrono::seconds(5)),
        "the second launch brings the first window to the front");
  check(running(first) && windowsTitled("Talvera") == std::vector<Window>{*window},
        "the first program keeps running, with the only window");
  check(page.evaluateJson(kMarker) == "premier", "the first window's page keeps its stored value");

  // Another profile is another program: its own window beside the first one.
  fs::create_directories(work / "other-probe");
  const pid_t other = startWith(program, (work / "other.out").string(),
                                {{"XDG_DATA_HOME", (work / "other-data").string()},
                                 {"TALVERA_PROBE_DIR", (work / "other-probe").string()}});
  std::optional<Window> otherWindow;
  check(waitFor([&] {
          for (const Window found : windowsTitled("Talvera")) {
            if (found != *window) otherWindow = found;
          }
          return otherWindow.has_value();
        }, std::chrono::seconds(30)),
        "a launch on another profile opens its own window");
  if (otherWindow) check(stopProgram(display, *otherWindow, other).cleanExit(), "which closes with status 0");
  else kill(other, SIGKILL);

  XDestroyWindow(display, cover);
  check(stopProgram(display, *window, first).cleanExit(), "closing the first window ends it with status 0");

  const pid_t again = startProgram(program, (work / "again.out").string());
  const auto againWindow = waitForTalvera();
  check(againWindow && waitFor([&] { return page.evaluateJson(kMarker) == "premier"; }, std::chrono::seconds(30)),
        "started again on the profile, the page has the value the first window stored");
  if (againWindow) check(stopProgram(display, *againWindow, again).cleanExit(), "and closes with status 0");
  else kill(again, SIGKILL);

  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
