// Launches the program refuses, each on its own profile: the lock held by a process that is no
// Talvera window, a folder or a link in the lock file's place, a read-only profile folder. Each
// shows a dialog titled "Talvera ne peut pas démarrer" (and no main window), writes the cause to
// the error output, and once the dialog is closed ends with status 1.
// Usage: start_refusal_test <talvera> <work folder> [<read-only profile folder>]
// The read-only folder, when given, is the profile of a data folder "<it>/.." of its own.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "live_page.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using namespace talvera::window_test;

constexpr const char* kRefusalTitle = "Talvera ne peut pas démarrer";
Display* display = nullptr;

bool anyWindowTitled(const std::string& title) {
  for (const Window window : viewableTopLevels(display)) {
    if (windowTitle(display, window) == title) return true;
  }
  return false;
}

// Starts the program on the data folder `data` (its profile is data/fr.solvik.talvera) and
// checks the dialog, the absence of a main window, the error output and the exit status.
void expectRefusal(const std::string& name, const std::string& program, const fs::path& data, const fs::path& out) {
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  const pid_t child = startProgram(program, out.string());
  std::optional<Window> dialog;
  waitFor([&] {
    dialog = findWindow(display, DefaultRootWindow(display), kRefusalTitle);
    return dialog.has_value();
  }, std::chrono::seconds(20));
  check(dialog.has_value(), name + ": a dialog titled \"" + kRefusalTitle + "\" opens");
  check(!anyWindowTitled("Talvera"), name + ": no main window opens");
  check(waitpid(child, nullptr, WNOHANG) == 0, name + ": the program waits for the dialog to be closed");
  if (dialog) sendClose(display, *dialog);
  const Ending ending = waitForEnd(child, std::chrono::seconds(15));
  check(ending.ended && WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1,
        name + ": once the dialog is closed the program ends with status 1");
  const auto text = readText(out);
  check(text.find("erreur au lancement de Talvera") != std::string::npos, name + ": the cause is on the error output");
  if (!ending.ended) std::cerr << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: start_refusal_test <talvera> <work folder> [<read-only profile folder>]\n";
    return 2;
  }
  const std::string program = argv[1];
  const fs::path work = argv[2];
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "start_refusal_test: no X display\n";
    return 2;
  }

  // The lock held by this test, a process that answers no request to come forward.
  const fs::path held = work / "held";
  fs::create_directories(held / "fr.solvik.talvera");
  const int lock = ::open((held / "fr.solvik.talvera" / "instance.lock").c_str(), O_RDWR | O_CREAT, 0600);
  check(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0, "the test holds the profile's lock");
  expectRefusal("lock held, no window answers", program, held, work / "held.out");
  check(readText(work / "held.out").find("déjà ouvert") == std::string::npos,
        "lock held: the program does not claim a window was brought to the front");
  ::close(lock);

  const fs::path folder = work / "folder";
  fs::create_directories(folder / "fr.solvik.talvera" / "instance.lock");
  expectRefusal("the lock file is a folder", program, folder, work / "folder.out");

  const fs::path link = work / "link";
  fs::create_directories(link / "fr.solvik.talvera");
  fs::create_symlink(work / "elsewhere", link / "fr.solvik.talvera" / "instance.lock");
  expectRefusal("the lock file is a link", program, link, work / "link.out");

  if (argc == 4) {
    expectRefusal("a read-only profile", program, fs::path(argv[3]).parent_path(), work / "read-only.out");
  } else {
    std::cout << "skip a read-only profile: no read-only folder could be made\n";
  }

  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
