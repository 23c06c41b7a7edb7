// "Lire un relevé" in the real window (WebKitGTK), driven like a broker drives it: Ctrl+Maj+O,
// the system's file picker, the PDF read by pdf.js and its worker from the compiled-in assets
// under the window's security policy, Ctrl+Entrée, then Ctrl+Z. The page is read through the test
// build's probe. Prints the time from the picked file to the values on screen.
// Usage: releve_window_test <talvera test build> <probe folder> <PDF relevé> <output file>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "live_page.hpp"
#include "page_input.hpp"
#include "window_run.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

using nlohmann::json;
using namespace talvera::window_test;

Display* display = nullptr;
std::optional<LivePage> page;

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }

bool pageReady() { return pageSays("!!document.querySelector('.wsDateInput')"); }

bool clickOn(Window window, const std::string& selector) {
  return clickElement(display, window, *page, "document.querySelector(" + quoted(selector) + ")");
}

const char* const kFirstStart = "document.querySelector('.pRow input')?.value";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: releve_window_test <talvera> <probe folder> <PDF relevé> <output file>\n";
    return 2;
  }
  page.emplace(argv[2]);
  const std::string releve = argv[3];
  display = openDisplay("releve_window_test");
  if (display == nullptr) return 2;

  const auto [child, main, ready] = startUntilReady(display, argv[1], argv[4], pageReady);
  check(ready, "the window opens on an empty case");
  if (!ready) {
    killRun(child);
    return 1;
  }

  focusWindow(display, *main);
  pressKey(display, XK_o, true, true);
  check(waitFor([] { return pageSays("!!document.querySelector('.releveDialog')"); }, std::chrono::seconds(10)),
        "Ctrl+Maj+O opens \"Lire un relevé\"");

  clickOn(*main, ".releveSources label.btn");
  const auto picker = waitForWindow(display, "Ouvrir un fichier");
  check(picker.has_value(), "\"Choisir des PDF…\" opens the system file picker");
  if (picker) {
    pickFile(display, *picker, releve);
    // The location entry may first take the typed path as a folder to show: Enter again opens it.
    if (!waitFor([] { return !windowTitled(display, "Ouvrir un fichier"); }, std::chrono::seconds(3))) {
      focusWindow(display, *picker);
      pressKey(display, XK_Return);
    }
  }
  waitFor([] { return !windowTitled(display, "Ouvrir un fichier"); }, std::chrono::seconds(5));
  const auto picked = std::chrono::steady_clock::now();
  const bool lu = waitFor([] { return pageSays("document.querySelector('.releveDocuments')?.textContent.includes('34 valeurs lues')"); },
                          std::chrono::seconds(20));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - picked).count();
  check(lu, "the PDF is read in the window: 34 values, each beside its source line");
  if (!lu) std::cout << "picker still open: " << windowTitled(display, "Ouvrir un fichier").has_value() << '\n';
  if (!lu) std::cout << "dialog says: " << evaluateJson("document.querySelector('.releveDialog')?.textContent").dump() << '\n';
  std::cout << "releve_window: picker closed to values shown in " << ms << " ms (first reading, chunk and worker included)\n";
  check(pageSays("[...document.querySelectorAll('.releveLigne')].some((l) => l.textContent.includes('Période 1 · Début') && "
                 "l.querySelector('input[type=text]').value === '01/06/2018' && l.textContent.includes('DX-310-PM'))"),
        "the first period's start is listed with the table row it was read from");

  focusWindow(display, *main);
  clickOn(*main, ".releveLigne input[type=text]");
  pressKey(display, XK_Return, false, true);
  check(waitFor([] { return evaluateJson(kFirstStart) == "01/06/2018"; }, std::chrono::seconds(10)) &&
            pageSays("document.querySelectorAll('.sinLigne').length === 3"),
        "Ctrl+Entrée fills the case: the periods and the three claims");

  // Ctrl+Z away from any field (in a field it is the field's own undo).
  clickOn(*main, ".annulationTexte");
  pressKey(display, XK_z, false, true);
  check(waitFor([] { return evaluateJson(kFirstStart) == "" && pageSays("document.querySelectorAll('.sinLigne').length === 0"); },
                std::chrono::seconds(10)),
        "Ctrl+Z takes the whole import back");

  check(stopProgram(display, *main, child).cleanExit(), "closing the window ends the process with status 0");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
