// Backup in the real window, driven like a broker drives it: real clicks and keys (XTest) on the
// page and on the system's save and open dialogs. The page is only read, through the test build's
// probe (live_probe.cpp). Checked: the export lands in the documents folder under the day's
// name, a second export of the same day replaces it, a file that cannot be written is reported,
// and a restore chosen in the file picker brings the cases back after the reload and at the next
// start.
// Usage: backup_window_test <talvera test build> <probe folder> <documents folder> <output file>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "live_page.hpp"
#include "page_input.hpp"
#include "window_run.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;

Display* display = nullptr;
fs::path documents;

// --- the page, read through the probe ---

std::optional<LivePage> page;

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }

// Only a JSON true counts. A missing answer, null or a number is false, which is why expressions
// that yield an element start with "!!".
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }

// --- the X display ---

// Clicks the middle of the element the expression names; false when it is not on screen.
bool click(Window window, const std::string& element) { return clickElement(display, window, *page, element); }

// --- the program ---

bool stop(pid_t child, Window window) { return stopProgram(display, window, child).cleanExit(); }

// The day is that of UTC, not local time: at 01:30 on 2 March in a zone two hours ahead, this
// still gives 1 March. The ten characters and the final zero fit the buffer.
std::string todayInUniversalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

const char* const kComment = "document.querySelector('.commentInput')";
const char* const kDate = "document.querySelector('.wsDateInput')";

// Returns the stored JSON as raw text, which callers search for a comment. A missing entry is null
// in the page and becomes "".
std::string storedList() {
  const json list = evaluateJson("localStorage.getItem('solvik_ws_local')");
  return list.is_string() ? list.get<std::string>() : "";
}

// The comment of the only workspace in a backup file, or "".
std::string commentInBackup(const fs::path& file) {
  // Parsing without exceptions lets callers poll: a file that is missing or only partly written is
  // discarded and reads as "".
  const json backup = json::parse(readText(file), nullptr, false);
  if (backup.is_discarded()) return "";
  const json* list = backup.contains("solvik_ws_local") ? &backup["solvik_ws_local"] : nullptr;
  if (list == nullptr || !(*list)["workspaces"].is_array() || (*list)["workspaces"].empty()) return "";
  const json& entry = (*list)["workspaces"][0];
  return entry.contains("localData") ? entry["localData"].value("commentaire", "") : "";
}

// Works whether the settings are open or closed: the first click is skipped when their panel
// already exists, and the section is selected either way.
void openBackupSection(Window main) {
  if (!pageSays("!!document.querySelector('.tpParam')")) click(main, elementReading("Paramètres"));
  click(main, elementReading("Données locales"));
}

// Clicks the export and answers the save dialog; `name` replaces the proposed name when given.
std::optional<Window> exportTo(Window main, const std::string& name = "") {
  openBackupSection(main);
  click(main, elementReading("Exporter une sauvegarde"));
  const auto dialog = waitForWindow(display, "Enregistrer le fichier");
  if (!dialog) return std::nullopt;
  focusWindow(display, *dialog);
  if (!name.empty()) {
    pressKey(display, XK_a, false, true);
    typeText(display, name);
  }
  pressKey(display, XK_Return);
  return dialog;
}

void typeComment(Window main, const std::string& text) {
  if (pageSays("!!document.querySelector('.tpParam')")) click(main, "document.querySelector('.tpFermer')");
  click(main, kComment);
  pressKey(display, XK_End, false, true);
  typeText(display, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: backup_window_test <talvera> <probe folder> <documents folder> <output file>\n";
    return 2;
  }
  page.emplace(argv[2]);
  documents = argv[3];
  display = openDisplay("backup_window_test");
  if (display == nullptr) return 2;

  auto [child, main, ready] =
      startUntilReady(display, argv[1], argv[4], [] { return pageSays("!!document.querySelector('.wsDateInput')"); });
  check(ready, "the window opens and the page answers the probe");
  if (!ready) {
    killRun(child);
    return 1;
  }

  // A new case: its effective date, then a comment.
  click(*main, kDate);
  typeText(display, "01/03/2025");
  pressKey(display, XK_Return);
  check(waitFor([] { return pageSays(std::string(kComment) + " !== null"); }, std::chrono::seconds(10)),
        "the new case opens its columns once its date is typed");
  typeComment(*main, "alpha");
  check(waitFor([] { return storedList().find("alpha") != std::string::npos; }, std::chrono::seconds(10)),
        "a comment typed in a new case reaches local storage");

  const fs::path backup = documents / ("talvera-sauvegarde-" + todayInUniversalTime() + ".json");
  check(exportTo(*main).has_value(), "the export opens the save dialog");
  check(waitFor([&] { return commentInBackup(backup) == "alpha"; }, std::chrono::seconds(15)),
        "the export is saved in the documents folder as " + backup.filename().string() + ", with the case");
  fs::copy_file(backup, documents / "ancienne.json");

  typeComment(*main, " beta");
  check(waitFor([] { return storedList().find("alpha beta") != std::string::npos; }, std::chrono::seconds(10)),
        "the case changes");
  const auto saveDialog = exportTo(*main);
  check(saveDialog.has_value(), "a second export of the day opens the save dialog");
  // The save dialog asks before replacing the file of the first export.
  std::optional<Window> question;
  waitFor([&] {
    for (const Window window : viewableTopLevels(display)) {
      if (window != *main && (!saveDialog || window != *saveDialog)) question = window;
    }
    return question.has_value();
  }, std::chrono::seconds(10));
  check(question.has_value(), "the save dialog asks before replacing the first export");
  if (question) {
    focusWindow(display, *question);
    pressKey(display, XK_Return);
  }
  check(waitFor([&] { return commentInBackup(backup) == "alpha beta"; }, std::chrono::seconds(15)),
        "the second export of the day replaces the file with the changed case");

  check(exportTo(*main, "/proc/talvera-sauvegarde.json").has_value(), "a third export opens the save dialog");
  const auto failure = waitForWindow(display, "Fichier non enregistré");
  check(failure.has_value(), "a file that cannot be written is reported in a message window");
  if (failure) {
    focusWindow(display, *failure);
    pressKey(display, XK_Return);
    check(waitFor([] { return !windowTitled(display, "Fichier non enregistré"); }, std::chrono::seconds(10)),
          "the message window closes");
  }

  openBackupSection(*main);
  click(*main, elementReading("Restaurer une sauvegarde"));
  const auto picker = waitForWindow(display, "Ouvrir un fichier");
  check(picker.has_value(), "the restore opens the system file picker");
  if (picker) {
    pickFile(display, *picker, (documents / "ancienne.json").string());
  }
  check(waitFor([&] { return click(*main, elementReading("Restaurer")); }, std::chrono::seconds(10)),
        "the page asks to confirm the restore");
  check(waitFor([] { return pageSays(std::string(kComment) + "?.value === 'alpha'"); }, std::chrono::seconds(20)),
        "after the reload the page shows the restored case");
  check(pageSays(std::string(kDate) + ".value === '01/03/2025'"), "with its effective date");
  check(stop(child, *main), "closing the window ends the process with status 0");

  child = startProgram(argv[1], argv[4]);
  main = waitForWindow(display, "Talvera");
  check(main && waitFor([] { return pageSays(std::string(kComment) + "?.value === 'alpha'"); },
                        std::chrono::seconds(30)),
        "at the next start the restored case is still the one shown");
  if (main) check(stop(child, *main), "the second run ends with status 0");
  else kill(child, SIGKILL);

  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
