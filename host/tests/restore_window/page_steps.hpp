#pragma once
// The steps of a broker in the settings dialog of the real window, shared by the restore window
// tests: real clicks and keys (XTest) on the page and on the system's file picker; the page is
// read through the test build's live probe.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "live_page.hpp"
#include "page_input.hpp"

namespace talvera::window_test {

struct PageSteps {
  Display* display;
  const LivePage& page;

  // Clicks the middle of the element the expression names; false when it is not on screen.
  bool click(Window window, const std::string& element) const;
  // For steps timed from a click: `aim` finds the element's middle and gives the window the
  // keyboard; `clickNow` clicks there and returns as soon as the X server has the click.
  std::optional<std::pair<int, int>> aim(Window window, const std::string& element) const;
  void clickNow(Window window, std::pair<int, int> point) const;
  bool pageReady() const;
  // Settings, "Données locales", "Restaurer une sauvegarde", the file typed in the system's picker;
  // true once the page asks to confirm (the "Restaurer" button is on screen).
  bool chooseBackup(Window main, const std::filesystem::path& file) const;
  // Clicks "OK" of a message of the page, when one shows.
  void dismissMessage(Window main) const;
};

// The process and every process it started, found through /proc: frozen with SIGSTOP, then
// killed with SIGKILL, so that none of them writes anything after the first is hit; then reaped.
void killProcessTree(pid_t root);

}  // namespace talvera::window_test
