// References from outside, in the real window: a backup whose dossier keys are not in normal form
// ("casse" beside "CASSE", " ESPACE ", "straße", "__proto__", "arch" beside "ARCH") is restored
// through the system's file picker. Checked: the dossiers panel lists each under a reference in
// normal form, both of a pair kept (the second as "-DOUBLON-2"); opening one shows its own
// content; "Supprimer" removes exactly the dossier named, and "Annuler" brings it back; the
// archive holds and removes exactly the dossier chosen. Real clicks and keys (XTest); the page is
// read through the test build's probe.
// Usage: restore_references_window_test <talvera> <probe folder> <documents folder> <output file>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "live_page.hpp"
#include "page_steps.hpp"
#include "window_run.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;

json record(const std::string& ref, const std::string& commentaire, const std::string& quand) {
  return {{"user_id", "local"},
          {"ref", ref},
          {"data", {{"dateEffet", nullptr}, {"motoMode", false}, {"commentaire", commentaire}}},
          {"version", 1},
          {"updated_at", quand}};
}

const char* const kRecent = "2026-12-01T10:00:00.000Z";
const char* const kOld = "2019-01-01T10:00:00.000Z";

// The file's contracts as a JSON text: "__proto__" written as a member (a JSON object literal
// in C++ would do as well, but the text is what a hand-edited file holds).
std::string backupText() {
  const std::vector<std::pair<std::string, json>> contrats{
      {"casse", record("casse", "minuscules", kRecent)},
      {"CASSE", record("CASSE", "majuscules", kRecent)},
      {" ESPACE ", record(" ESPACE ", "espace", kRecent)},
      {"straße", record("straße", "rue", kRecent)},
      {"__proto__", record("__proto__", "proto", kRecent)},
      {"arch", record("arch", "arch minuscules", kOld)},
      {"ARCH", record("ARCH", "arch majuscules", kRecent)},
  };
  std::string members;
  for (const auto& [ref, value] : contrats) members += (members.empty() ? "" : ",") + json(ref).dump() + ":" + value.dump();
  return "{\"format\":\"talvera-portable\",\"version\":1,\"talvera_portable_config_v1\":{},"
         "\"talvera_portable_contrats_v1\":{" + members + "}}";
}

// Every stored dossier, as reference -> comment (own keys, and the key of earlier versions read
// in the page's own normal form is not needed: the panel is what the broker sees).
const char* const kStored = R"JS({
  const P = 'talvera_portable_contrat_v2:'
  const out = {}
  for (let i = 0; i < localStorage.length; i++) {
    const k = localStorage.key(i)
    if (k.startsWith(P)) out[k.slice(P.length)] = JSON.parse(localStorage.getItem(k))?.data?.commentaire ?? null
  }
  const ancien = localStorage.getItem('talvera_portable_contrats_v1')
  if (ancien) for (const [r, v] of Object.entries(JSON.parse(ancien))) out['ancien:' + r] = v?.data?.commentaire ?? null
  return out
})JS";

std::string row(const std::string& ref) {
  return "[...document.querySelectorAll('.dpLigne')].find((e) => e.dataset.ref === " + json(ref).dump() + ")";
}

std::vector<fs::path> archivesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("talvera-archive-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: restore_references_window_test <talvera> <probe folder> <documents folder> <output file>\n";
    return 2;
  }
  const LivePage page(argv[2]);
  const fs::path documents = argv[3];
  Display* display = openDisplay("restore_references_window_test");
  if (display == nullptr) return 2;
  const PageSteps steps{display, page};
  const fs::path file = documents / "references.json";
  std::ofstream(file) << backupText();

  auto [child, main, ready] = startUntilReady(display, argv[1], argv[4], [&] { return steps.pageReady(); });
  check(ready, "the window opens and the page answers the probe");
  if (!ready) {
    killRun(child);
    return 1;
  }

  check(steps.chooseBackup(*main, file) && steps.click(*main, elementReading("Restaurer")),
        "the backup is chosen in the file picker and its restore confirmed");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  check(waitFor([&] { return steps.pageReady(); }, std::chrono::seconds(30)), "the page reloads after the restore");

  // The dossiers panel (Ctrl+O) lists every dossier under a reference in normal form.
  auto openPanel = [&] {
    focusWindow(display, *main);
    pressKey(display, XK_o, false, true);
    return waitFor([&] { return page.says("!!document.querySelector('.dpLigne')"); }, std::chrono::seconds(10));
  };
  const std::vector<std::string> expected{"ARCH", "ARCH-DOUBLON-2", "CASSE", "CASSE-DOUBLON-2",
                                          "ESPACE", "STRASSE", "__PROTO__"};
  auto listed = [&] {
    const json refs = page.evaluateJson("[...document.querySelectorAll('.dpLigne')].map((e) => e.dataset.ref).sort()");
    return refs.is_array() ? refs.get<std::vector<std::string>>() : std::vector<std::string>{};
  };
  check(openPanel() && waitFor([&] { return listed() == expected; }, std::chrono::seconds(10)),
        "the dossiers panel lists ARCH, ARCH-DOUBLON-2, CASSE, CASSE-DOUBLON-2, ESPACE, STRASSE, __PROTO__");
  {
    const auto shown = listed();
    std::string text;
    for (const auto& r : shown) text += "[" + r + "] ";
    std::cout << "     listed: " << text << "\n";
  }

  // Opening each of a pair shows its own content.
  const char* const kComment = "document.querySelector('.commentInput')?.value";
  auto openFromPanel = [&](const std::string& ref) {
    if (!page.says("!!document.querySelector('.dpLigne')") && !openPanel()) return false;
    if (!steps.click(*main, row(ref))) return false;
    return steps.click(*main, elementReading("Ouvrir"));
  };
  check(openFromPanel("CASSE-DOUBLON-2") &&
            waitFor([&] { return page.evaluateJson(kComment) == "minuscules"; }, std::chrono::seconds(10)),
        "opening CASSE-DOUBLON-2 shows the content stored as \"casse\"");
  check(openFromPanel("CASSE") &&
            waitFor([&] { return page.evaluateJson(kComment) == "majuscules"; }, std::chrono::seconds(10)),
        "opening CASSE shows the content stored as \"CASSE\"");

  // "Supprimer" on CASSE-DOUBLON-2 removes that one only; "Annuler" brings it back.
  const std::string kConfirmDelete =
      "[...document.querySelectorAll('.cd button')].find((e) => e.textContent.trim() === 'Supprimer')";
  auto stored = [&] { return page.evaluateJson(kStored); };
  bool deleted = openPanel() && steps.click(*main, row("CASSE-DOUBLON-2")) &&
                 steps.click(*main, "document.querySelector('.dpSupprimer')") &&
                 waitFor([&] { return steps.click(*main, kConfirmDelete); }, std::chrono::seconds(10));
  deleted = deleted && waitFor([&] {
    const json s = stored();
    return s.is_object() && !s.contains("CASSE-DOUBLON-2") && s.value("CASSE", "") == "majuscules";
  }, std::chrono::seconds(10));
  check(deleted, "\"Supprimer\" on CASSE-DOUBLON-2 removes it and leaves CASSE");
  check(waitFor([&] { return steps.click(*main, "document.querySelector('.annulationBouton')"); }, std::chrono::seconds(5)) &&
            waitFor([&] { return stored().value("CASSE-DOUBLON-2", "") == "minuscules"; }, std::chrono::seconds(10)),
        "\"Annuler\" writes CASSE-DOUBLON-2 back");

  // The archive of the dossiers not changed for 24 months: ARCH-DOUBLON-2 only, held in the file
  // under that reference and removed once the file is read back; ARCH stays.
  if (page.says("!!document.querySelector('.dp')")) pressKey(display, XK_Escape);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  bool archived = openPanel() && steps.click(*main, elementStartingWith("Archiver")) &&
                  waitFor([&] { return steps.click(*main, elementStartingWith("Enregistrer l'archive (1 dossier)")); },
                          std::chrono::seconds(10));
  const auto save = archived ? waitForWindow(display, "Enregistrer le fichier") : std::nullopt;
  if (save) {
    focusWindow(display, *save);
    pressKey(display, XK_Return);
  }
  archived = archived && save && waitFor([&] { return archivesIn(documents).size() == 1; }, std::chrono::seconds(15));
  check(archived, "the archive of the one old dossier is saved in the documents folder");
  if (archived) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const json archive = json::parse(readText(archivesIn(documents).front()), nullptr, false);
    const json* contrats = archive.is_object() && archive.contains("talvera_portable_contrats_v1")
                               ? &archive["talvera_portable_contrats_v1"] : nullptr;
    check(contrats && contrats->size() == 1 && contrats->contains("ARCH-DOUBLON-2") &&
              (*contrats)["ARCH-DOUBLON-2"]["data"].value("commentaire", "") == "arch minuscules",
          "the archive holds ARCH-DOUBLON-2, with the content stored as \"arch\"");
    steps.click(*main, elementStartingWith("Vérifier l'archive"));
    const auto picker = waitForWindow(display, "Ouvrir un fichier");
    if (picker) {
      pickFile(display, *picker, archivesIn(documents).front().string());
    }
    check(picker && waitFor([&] {
      const json s = stored();
      return s.is_object() && !s.contains("ARCH-DOUBLON-2") && s.value("ARCH", "") == "arch majuscules";
    }, std::chrono::seconds(15)),
          "the archive read back removes ARCH-DOUBLON-2 and leaves ARCH");
  }
  std::cout << "     stored: " << stored().dump() << "\n";
  check(stopProgram(display, *main, child).cleanExit(), "closing the window ends the process with status 0");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
