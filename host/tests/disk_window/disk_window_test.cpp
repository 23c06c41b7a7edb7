// The page's storage and the disk, in the real window. First, an edit shown saved is killed at
// once with the whole process tree, again and again: it must be there after the restart (the
// engine writes local storage to disk on a delay of its own, so "saved" waits for it). Then, a disk
// that does not take the storage. The profile folder is
// a small file system of its own (a tmpfs the runner mounted); the test fills it, and later makes
// the web view's storage folder read-only (a read-only bind mount). Checked: an edit made while
// the disk is full or the folder read-only is never shown as saved: its state says "error" and the
// header says that nothing typed is kept and why; once room is made (or the folder writable
// again) the retry stores it, and it is there after the whole process tree is killed and the
// program started again.
// Usage: disk_window_test <talvera test build> <probe folder> <profile folder> <output file>
#include <fcntl.h>
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "live_page.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;
using std::chrono::seconds;

std::string program;
std::string output;
fs::path profile;
std::optional<LivePage> page;

const std::string kSaved = "Sauvegardé";
const std::string kSavedHere = "Sauvegardé localement";
const std::string kError = "Échec — réessai…";
const std::string kLocalData = "Données enregistrées localement";
const std::string kFull =
    "Disque plein : rien de ce qui est saisi n'est conservé. Libérez de la place sur le disque ; "
    "l'enregistrement reprendra de lui-même.";
const std::string kReadOnly =
    "Dossier des données en lecture seule : rien de ce qui est saisi n'est conservé. Rendez-le accessible en "
    "écriture, puis redémarrez Talvera.";

std::string quoted(const std::string& text) { return json(text).dump(); }

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }

std::string label() {
  const json value = evaluateJson("document.querySelector('.wsSaveLabel')?.textContent.trim() ?? null");
  return value.is_string() ? value.get<std::string>() : "";
}

std::string header() {
  const json value =
      evaluateJson("document.querySelector('.tpAlerte, .tpLocal, .tpMaj')?.textContent.trim() ?? null");
  return value.is_string() ? value.get<std::string>() : "";
}

// The state the active tab's dot shows ("saved", "local", "dirty", "error"...): it follows the
// workspace's state at once, where the panel's label waits 700 ms before it shows "dirty".
std::string dot() {
  const json value = evaluateJson(
      "[...(document.querySelector('.wsTab.active .wsDot')?.classList ?? [])].find((c) => c.startsWith('wsDot-'))"
      "?.slice(6) ?? null");
  return value.is_string() ? value.get<std::string>() : "";
}

// Every "label (dot)" shown until the label shows `wanted` or the limit has passed, in order.
std::vector<std::string> statesUntil(const std::string& wanted, seconds limit) {
  std::vector<std::string> seen;
  waitFor(
      [&] {
        const std::string now = label();
        const std::string shown = now + " (" + dot() + ")";
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        return now == wanted;
      },
      limit);
  return seen;
}

bool endsWith(const std::vector<std::string>& states, const std::string& text) {
  return !states.empty() && states.back().rfind(text + " (", 0) == 0;
}

// Shown saved: the label says so and the dot too.
bool shownSaved(const std::vector<std::string>& states) {
  for (const auto& s : states)
    if (s == kSaved + " (saved)" || s == kSavedHere + " (local)") return true;
  return false;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " → ") + t;
  return out;
}

// Types into a field as the broker does: the text, then leaving the field (the time is kept in
// the page for watchDot).
bool type(const std::string& selector, const std::string& text) {
  return evaluateJson("{ const el = document.querySelector(" + quoted(selector) +
                      "); if (!el) return false; window.__debut = Date.now(); el.value = " + quoted(text) +
                      "; el.dispatchEvent(new Event('input')); el.dispatchEvent(new Event('blur')); return true }") ==
         true;
}

bool pageHas(const std::string& selector) {
  return evaluateJson("!!document.querySelector(" + quoted(selector) + ")") == true;
}

bool waitForPage() {
  return waitFor([] { return pageHas(".wsDateInput"); }, seconds(40));
}

// Activates the tab showing this text (a reference, or "Nouveau").
bool showTab(const std::string& text) {
  return evaluateJson("{ const o = [...document.querySelectorAll('.wsTab')].find((t) => "
                      "t.querySelector('.wsTabRef')?.textContent.trim() === " +
                      quoted(text) + "); if (!o) return false; o.click(); return true }") == true;
}

std::string storedComment(const std::string& reference) {
  const json value = evaluateJson("JSON.parse(localStorage.getItem(" +
                                  quoted("talvera_portable_contrat_v2:" + reference) +
                                  ") ?? 'null')?.data?.commentaire ?? null");
  return value.is_string() ? value.get<std::string>() : "";
}

std::string storedNewCaseComment() {
  const json value = evaluateJson(
      "JSON.parse(localStorage.getItem('solvik_ws_local') ?? '{\"workspaces\":[]}').workspaces"
      ".find((w) => w.ref === '')?.localData?.commentaire ?? null");
  return value.is_string() ? value.get<std::string>() : "";
}

// The program and every process it started (the web view's), children listed in /proc.
std::vector<pid_t> processTree(pid_t root) {
  std::map<pid_t, std::vector<pid_t>> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    children[parent].push_back(std::stoi(name));
  }
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (const pid_t child : children[tree[i]]) tree.push_back(child);
  return tree;
}

// SIGKILL to the whole tree at once, as a power cut would leave it: nothing gets to write.
void killTree(pid_t root) {
  const auto tree = processTree(root);
  for (const pid_t p : tree) ::kill(p, SIGSTOP);
  for (const pid_t p : tree) ::kill(p, SIGKILL);
  waitForEnd(root, seconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

pid_t start() {
  const pid_t child = startProgram(program, output);
  if (child < 0 || !waitForPage()) {
    std::cerr << "FAIL the program did not show its page\n";
    std::exit(1);
  }
  return child;
}

// Fills the file system holding the profile: one file, written until the disk refuses.
void fillDisk(const fs::path& filler) {
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string block(64 * 1024, 'x');
  for (std::size_t size = block.size(); fd >= 0 && size > 0; size /= 2) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  if (fd >= 0) ::close(fd);
}

std::uint64_t freeBytes(const fs::path& folder) {
  struct statvfs system {};
  if (::statvfs(folder.c_str(), &system) != 0) return 0;
  return static_cast<std::uint64_t>(system.f_bavail) * system.f_frsize;
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Sets window.__vu to the time from the last edit typed to the moment the active tab's dot
// shows this state, in ms, as the page measures it (a watcher polls the dot every 5 ms).
void watchDot(const std::string& state) {
  evaluateJson("{ clearInterval(window.__veille); window.__vu = -1; "
               "window.__veille = setInterval(() => { if (window.__vu < 0 && document.querySelector("
               "'.wsTab.active .wsDot')?.classList.contains(" +
               quoted("wsDot-" + state) + ")) window.__vu = Date.now() - window.__debut }, 5); return true }");
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Kills within half a second after an edit is shown saved, in a referenced case and in a new case
// in turn (TALVERA_DISK_KILLS kills, 8 by default), and the time "saved" took to show.
void killsRightAfterSaved() {
  pid_t child = start();
  check(type(".wsRefInput", "COUPURE1") && waitFor([] { return label() == kSaved; }, seconds(20)) &&
            type(".wsDateInput", "01/03/2025") && waitFor([] { return pageHas(".commentInput"); }, seconds(10)),
        "a referenced case is typed");
  evaluateJson("{ document.querySelector('.wsAddBtn').click(); return true }");
  check(waitFor([] { return pageHas(".wsDateInput") && label() == "—"; }, seconds(10)) &&
            type(".wsDateInput", "01/03/2025") && waitFor([] { return pageHas(".commentInput"); }, seconds(10)),
        "and a new case");
  int lost = 0;
  const char* asked = std::getenv("TALVERA_DISK_KILLS");
  const int kKills = asked != nullptr ? std::max(2, std::atoi(asked)) : 8;
  std::vector<double> delays[2];
  for (int kill = 0; kill < kKills; ++kill) {
    const bool referenced = kill % 2 == 0;
    const std::string text = "jeton " + std::to_string(kill);
    const std::string saved = referenced ? kSaved + " (saved)" : kSavedHere + " (local)";
    if (!showTab(referenced ? "COUPURE1" : "Nouveau") || !waitFor([] { return pageHas(".commentInput"); }, seconds(10)))
      check(false, "the tab is shown");
    // The state before the edit shows no more once the edit is made: the watcher waits for its return.
    type(".commentInput", text);
    watchDot(referenced ? "saved" : "local");
    const bool shown = waitFor([&] { return label() + " (" + dot() + ")" == saved; }, seconds(10));
    const json took = evaluateJson("window.__vu");
    if (took.is_number() && took.get<double>() >= 0) delays[referenced ? 0 : 1].push_back(took.get<double>());
    // Within half a second of it, spread over the half second.
    pause((kill * 137) % 500);
    killTree(child);
    child = start();
    const std::string stored = referenced ? storedComment("COUPURE1") : storedNewCaseComment();
    if (!shown || stored != text) {
      ++lost;
      std::cout << "     kill " << kill + 1 << (referenced ? " (referenced case)" : " (new case)")
                << (shown ? " shown saved" : " never shown saved") << ", stored after the restart: \"" << stored
                << "\"\n";
    }
  }
  check(lost == 0, "no edit shown saved is lost when the process tree is killed within half a second: " +
                       std::to_string(lost) + " of " + std::to_string(kKills) + " lost");
  std::cout << "     edit to \"saved\" shown (median): referenced case " << median(delays[0]) << " ms, new case "
            << median(delays[1]) << " ms\n";
  killTree(child);
}

void fullDisk() {
  const fs::path filler = profile / "remplissage";
  pid_t child = start();
  evaluateJson("{ document.querySelector('.wsAddBtn').click(); return true }");
  waitFor([] { return pageHas(".wsRefInput") && label() == "—"; }, seconds(10));
  check(type(".wsRefInput", "DISQUE1"), "a reference is typed");
  check(waitFor([] { return label() == kSaved; }, seconds(20)), "its dossier is saved");
  check(type(".wsDateInput", "01/03/2025") && waitFor([] { return label() == kSaved; }, seconds(20)),
        "a date typed into it is saved");
  // The new case of the kills before is closed, so that one tab reads "Nouveau".
  evaluateJson("{ [...document.querySelectorAll('.wsTab')].find((t) => t.querySelector('.wsTabRef')?.textContent"
               ".trim() === 'Nouveau')?.querySelector('.wsTabClose')?.click(); return true }");
  pause(300);
  evaluateJson("{ [...document.querySelectorAll('button')].find((b) => /Fermer|Supprimer|Ignorer/.test(b.textContent))"
               "?.click(); return true }");
  evaluateJson("{ document.querySelector('.wsAddBtn').click(); return true }");
  check(waitFor([] { return pageHas(".wsDateInput") && label() == "—"; }, seconds(10)) &&
            type(".wsDateInput", "01/03/2025") && waitFor([] { return label() == kSavedHere; }, seconds(20)),
        "a new case typed beside it is saved locally");
  check(header() == kLocalData, "the header says the data is stored locally: " + header());

  fillDisk(filler);
  check(freeBytes(profile) < 64 * 1024, "the profile's disk is full");

  waitFor([] { return pageHas(".commentInput"); }, seconds(10));
  type(".commentInput", "nouveau, disque plein");
  const auto newCase = statesUntil(kError, seconds(15));
  check(endsWith(newCase, kError) && !shownSaved(newCase),
        "a new case typed on the full disk is never shown saved; it says error: " + joined(newCase));
  check(header() == kFull, "the header says that nothing typed is kept, for the disk is full: " + header());
  check(showTab("DISQUE1") && waitFor([] { return pageHas(".wsRefInput"); }, seconds(5)), "the dossier's tab is shown");
  type(".commentInput", "dossier, disque plein");
  const auto dossier = statesUntil(kError, seconds(15));
  check(endsWith(dossier, kError) && !shownSaved(dossier),
        "an edit of a dossier on the full disk is never shown saved; it says error: " + joined(dossier));

  fs::remove(filler);
  const auto retried = statesUntil(kSaved, seconds(15));
  check(endsWith(retried, kSaved), "once room is made the retry saves the dossier: " + joined(retried));
  const bool newCaseSaved = showTab("Nouveau") && waitFor([] { return label() == kSavedHere; }, seconds(15));
  check(newCaseSaved, "and the new case: " + label());
  check(waitFor([] { return header() == kLocalData; }, seconds(10)), "the header is back to its usual text: " + header());

  killTree(child);
  child = start();
  check(waitFor([] { return storedComment("DISQUE1") == "dossier, disque plein"; }, seconds(10)),
        "after the process tree is killed the dossier holds the edit made on the full disk: " +
            storedComment("DISQUE1"));
  check(storedNewCaseComment() == "nouveau, disque plein",
        "and the new case its text: " + storedNewCaseComment());
  killTree(child);
}

// The engine opens its storage read-only when the folder is read-only at start, and may show it
// empty: what is typed then is not kept, and the header says to make the folder writable and
// start again. Nothing is written even once the folder is writable again, so the stored cases are
// not overwritten with that view.
void readOnlyFolder() {
  const fs::path folder = profile / "webview" / "localstorage";
  check(fs::is_directory(folder), "the web view's storage folder exists");
  const std::string path = quoted(folder.string());
  check(run("mount --bind " + path + " " + path + " && mount -o remount,bind,ro " + path),
        "the storage folder is made read-only");
  pid_t child = start();
  check(waitFor([] { return header() == kReadOnly; }, seconds(15)),
        "at start the header says that nothing typed is kept, for the folder is read-only: " + header());
  evaluateJson("{ document.querySelector('.wsAddBtn').click(); return true }");
  waitFor([] { return pageHas(".wsRefInput") && label() == "—"; }, seconds(10));
  type(".wsRefInput", "LECTURE1");
  waitFor([] { return pageHas(".commentInput"); }, seconds(10));
  type(".commentInput", "dossier, dossier en lecture seule");
  const auto dossier = statesUntil(kError, seconds(15));
  check(endsWith(dossier, kError) && !shownSaved(dossier),
        "an edit in the read-only folder is never shown saved; it says error: " + joined(dossier));
  check(header() == kReadOnly, "the header still says why: " + header());

  check(run("mount -o remount,bind,rw " + path), "the folder takes writes again");
  pause(7000);
  check(label() == kError && header() == kReadOnly,
        "in this session the edit still says error and the header to restart: " + label() + " / " + header());
  killTree(child);
  check(run("umount " + path), "the bind mount is gone");
  child = start();
  check(waitFor([] { return header() == kLocalData; }, seconds(10)),
        "started again, the header is back to its usual text: " + header());
  check(storedComment("DISQUE1") == "dossier, disque plein" && storedNewCaseComment() == "nouveau, disque plein",
        "the dossier and the new case stored before are untouched: " + storedComment("DISQUE1") + " / " +
            storedNewCaseComment());
  killTree(child);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: disk_window_test <talvera> <probe folder> <profile folder> <output file>\n";
    return 2;
  }
  program = argv[1];
  page.emplace(argv[2]);
  profile = argv[3];
  output = argv[4];
  killsRightAfterSaved();
  fullDisk();
  readOnlyFolder();
  return failureCount() == 0 ? 0 : 1;
}
