// The archive of the dossiers panel in the real window, driven like a broker drives it: real keys
// and clicks (XTest) on the page and on the system's save and open dialogs; the page is read, and
// its stored dossiers planted before a reload, through the test build's probe. Checked: a save
// dialog cancelled writes nothing and removes nothing; the archive saved in the documents folder
// holds only the old dossiers; they leave the storage only once the file picked back is the one
// written, and are still gone at the next start; a nearly full storage shows in the header and
// in the gauge of the settings.
// Usage: archive_window_test <talvera test build> <probe folder> <documents folder> <output file>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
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
std::optional<LivePage> page;

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }
bool click(Window window, const std::string& element) { return clickElement(display, window, *page, element); }

// --- the page's dossiers ---

const char* const kPrefix = "talvera_portable_contrat_v2:";

// Three dossiers: two not changed for years, one changed a month ago; and the settings.
const char* const kPlant = R"JS({
  const record = (ref, quand) => JSON.stringify({ user_id: 'local', ref, version: 1, updated_at: quand,
    data: { dateEffet: null, motoMode: false, commentaire: 'Dossier ' + ref } })
  const ilYA = (mois) => { const d = new Date(); d.setMonth(d.getMonth() - mois); return d.toISOString() }
  localStorage.setItem('talvera_portable_contrat_v2:VIEUX1', record('VIEUX1', ilYA(40)))
  localStorage.setItem('talvera_portable_contrat_v2:VIEUX2', record('VIEUX2', ilYA(30)))
  localStorage.setItem('talvera_portable_contrat_v2:RECENT3', record('RECENT3', ilYA(1)))
  localStorage.setItem('talvera_portable_config_v1', '{"talvera":{}}')
  location.reload()
  return true
})JS";

std::vector<std::string> storedDossiers() {
  const json refs = evaluateJson(std::string("Object.keys(localStorage).filter((k) => k.startsWith('") + kPrefix +
                                 "')).map((k) => k.slice(" + std::to_string(std::string(kPrefix).size()) +
                                 ")).sort()");
  return refs.is_array() ? refs.get<std::vector<std::string>>() : std::vector<std::string>{};
}

const std::vector<std::string> kAll{"RECENT3", "VIEUX1", "VIEUX2"};

std::vector<fs::path> archivesInDocuments() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(documents)) {
    if (entry.path().filename().string().rfind("talvera-archive-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

bool pageReady() { return pageSays("!!document.querySelector('.wsDateInput')"); }

void openArchive(Window main) {
  focusWindow(display, main);
  pressKey(display, XK_o, false, true);
  waitFor([] { return pageSays("!!document.querySelector('.dpLigne')"); }, std::chrono::seconds(10));
  click(main, elementStartingWith("Archiver…"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: archive_window_test <talvera> <probe folder> <documents folder> <output file>\n";
    return 2;
  }
  page.emplace(argv[2]);
  documents = argv[3];
  display = openDisplay("archive_window_test");
  if (display == nullptr) return 2;

  auto [child, main, ready] = startUntilReady(display, argv[1], argv[4], pageReady);
  if (ready) {
    evaluateJson(kPlant);
    pause(500);
    ready = waitFor([] { return pageReady() && storedDossiers().size() == 3; }, std::chrono::seconds(30));
  }
  check(ready, "the window opens with three stored dossiers");
  if (!ready) {
    killRun(child);
    return 1;
  }

  // Ctrl+O, then the archive: the two old dossiers are proposed.
  openArchive(*main);
  check(waitFor([] { return pageSays(elementStartingWith("Enregistrer l'archive (2 dossiers)") + " !== undefined"); },
                std::chrono::seconds(10)),
        "Ctrl+O opens the dossiers, whose archive proposes the two not changed for 24 months");

  // The save dialog cancelled: no file, and nothing leaves the storage.
  click(*main, elementStartingWith("Enregistrer l'archive"));
  auto dialog = waitForWindow(display, "Enregistrer le fichier");
  check(dialog.has_value(), "the archive opens the save dialog");
  if (dialog) {
    focusWindow(display, *dialog);
    pressKey(display, XK_Escape);
  }
  check(waitFor([] { return !windowTitled(display, "Enregistrer le fichier"); }, std::chrono::seconds(10)),
        "the save dialog closes when cancelled");
  click(*main, elementStartingWith("Abandonner"));
  check(waitFor([] { return pageSays("document.querySelector('.dpMessage')?.textContent.includes('aucun dossier')"); },
                std::chrono::seconds(10)) &&
            archivesInDocuments().empty() && storedDossiers() == kAll,
        "a cancelled save dialog writes no file and removes no dossier");

  // Saved in the documents folder; nothing removed until the file is picked back.
  click(*main, elementStartingWith("Enregistrer l'archive"));
  dialog = waitForWindow(display, "Enregistrer le fichier");
  check(dialog.has_value(), "the archive opens the save dialog again");
  if (dialog) {
    focusWindow(display, *dialog);
    pressKey(display, XK_Return);
  }
  check(waitFor([] { return archivesInDocuments().size() == 1; }, std::chrono::seconds(15)),
        "the archive is saved in the documents folder");
  const fs::path archive = archivesInDocuments().empty() ? fs::path() : archivesInDocuments().front();
  json file = json::parse(archive.empty() ? std::string() : readText(archive), nullptr, false);
  const bool onlyOld = !file.is_discarded() && file.value("format", "") == "talvera-portable" &&
                       file.value("version", 0) == 1 && file.size() == 3 &&
                       file.contains("talvera_portable_contrats_v1") &&
                       file["talvera_portable_contrats_v1"].size() == 2 &&
                       file["talvera_portable_contrats_v1"].contains("VIEUX1") &&
                       file["talvera_portable_contrats_v1"].contains("VIEUX2");
  check(onlyOld, "the file is a backup file holding only the two old dossiers, no setting");
  check(storedDossiers() == kAll, "a file written but not read back removes nothing");

  click(*main, elementStartingWith("Vérifier l'archive"));
  const auto picker = waitForWindow(display, "Ouvrir un fichier");
  check(picker.has_value(), "the check opens the system file picker");
  if (picker) {
    pickFile(display, *picker, archive.string());
  }
  check(waitFor([] { return storedDossiers() == std::vector<std::string>{"RECENT3"}; }, std::chrono::seconds(15)),
        "the file picked back is the one written: the two old dossiers leave the storage");
  check(pageSays("document.querySelector('.dpMessage')?.textContent.trim() === "
                 "'2 dossiers archivés et retirés de ce poste.'"),
        "the panel says so");
  check(stopProgram(display, *main, child).cleanExit(), "closing the window ends the process with status 0");

  // At the next start the archived dossiers are still gone; then a nearly full storage.
  child = startProgram(argv[1], argv[4]);
  main = waitForWindow(display, "Talvera");
  check(main && waitFor(pageReady, std::chrono::seconds(30)) && storedDossiers() == std::vector<std::string>{"RECENT3"},
        "at the next start only the recent dossier is stored");
  if (main) {
    evaluateJson("{ localStorage.setItem('solvik_calc_historique', JSON.stringify(['x'.repeat(4750000)])); "
                 "location.reload(); return true }");
    pause(500);
    check(waitFor([] { return pageSays("document.querySelector('.tpEntete')?.textContent.includes('Stockage presque plein')"); },
                  std::chrono::seconds(20)),
          "a nearly full storage is told in the header");
    click(*main, elementStartingWith("Paramètres"));
    click(*main, elementStartingWith("Données locales"));
    check(waitFor([] { return pageSays("Number(document.querySelector('.jsBarre')?.getAttribute('aria-valuenow')) >= 90"); },
                  std::chrono::seconds(10)),
          "the gauge of the settings shows the storage over 90 % used");
    check(pageSays("document.querySelector('.jsJauge').textContent.includes('1 dossier enregistré')"),
          "and the dossier stored");
    check(stopProgram(display, *main, child).cleanExit(), "the second run ends with status 0");
  } else {
    kill(child, SIGKILL);
  }

  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
