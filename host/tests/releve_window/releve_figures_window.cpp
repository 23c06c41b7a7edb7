// The figures of "Lire un relevé" in the real window (WebKitGTK), driven through real X keys:
// how many keystrokes and clicks take a typical car case from two RIs (two insurers, four
// periods, a plate change, two claims) from "Lire un relevé" to a filled, confirmed case, and how
// long the page takes from the two picked PDFs to the proposal on screen, over several rounds.
// The times are taken in the page (from the file input's change to the frame after the proposal
// is drawn), so the probe's polling does not count; the first round, which loads the dialog's
// chunk, pdf.js and its worker, is reported apart.
// Usage: releve_figures_window <talvera test build> <probe folder> <output file> <rounds>
// The two PDFs must be the only files of the documents folder the file picker opens on.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "live_page.hpp"
#include "window_run.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

using nlohmann::json;
using namespace talvera::window_test;

constexpr int kMaxActions = 15;
constexpr double kMaxMedianMs = 400;

Display* display = nullptr;
std::optional<LivePage> page;
int actions = 0;

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }

// One keystroke of the broker's, counted.
void key(KeySym keysym, bool shift = false, bool control = false) {
  pressKey(display, keysym, shift, control);
  ++actions;
}

// Times taken in the page: the key that opens the dialog to the dialog drawn, and the change of
// the file input to the frame after both documents and their values are drawn.
const char* const kInstrument = R"({
  const m = (window.__figures = { k0: 0, k1: 0, t0: 0, t1: 0, c0: 0, c1: 0 });
  window.addEventListener('keydown', (e) => {
    if (e.ctrlKey && e.shiftKey && e.key.toLowerCase() === 'o') { m.k0 = performance.now(); m.k1 = 0 }
  }, true);
  document.addEventListener('change', (e) => {
    if (e.target.classList && e.target.classList.contains('releveFichier')) { m.t0 = performance.now(); m.t1 = 0 }
  }, true);
  const apres = (cle) => { m[cle] = -1; requestAnimationFrame(() => { m[cle] = performance.now() }) };
  new MutationObserver(() => {
    if (m.k0 && !m.k1 && document.querySelector('.releveDialog')) apres('k1');
    const lus = document.querySelectorAll('.releveDocuments li').length === 2 &&
        !document.querySelector('.releveAttente') && document.querySelector('.releveLigne');
    if (m.t0 && !m.t1 && lus) apres('t1');
    if (m.c0 && !m.c1 && lus) apres('c1');
  }).observe(document.body, { childList: true, subtree: true, characterData: true });
  return true
})";

std::string base64(const std::string& bytes) {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t k = 0;
  for (; k + 2 < bytes.size(); k += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[k]) << 16) | (static_cast<unsigned char>(bytes[k + 1]) << 8) |
                       static_cast<unsigned char>(bytes[k + 2]);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
  }
  if (k < bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[k]) << 16) |
                       (k + 1 < bytes.size() ? static_cast<unsigned char>(bytes[k + 1]) << 8 : 0);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], k + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=', '='};
  }
  return out;
}

// The cold path, before the broker's route: the two PDFs dropped on a page that has loaded
// neither the dialog, nor pdf.js, nor its worker; the time from the drop to the proposal drawn.
std::optional<double> dropCold(const std::vector<std::string>& pdfs) {
  std::string files = "[";
  for (size_t k = 0; k < pdfs.size(); ++k) {
    files += (k ? ",[" : "[") + json(std::filesystem::path(pdfs[k]).filename().string()).dump() + "," +
             json(base64(readText(pdfs[k]))).dump() + "]";
  }
  files += "]";
  const bool dropped = pageSays(
      "{ const t = new DataTransfer(); for (const [nom, b64] of " + files +
      ") t.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], nom, { type: 'application/pdf' })); "
      "const m = window.__figures; m.c1 = 0; m.c0 = performance.now(); "
      "window.dispatchEvent(new DragEvent('drop', { dataTransfer: t, bubbles: true, cancelable: true })); return true }");
  if (!dropped || !waitFor([] { return pageSays("window.__figures.c1 > 0"); }, std::chrono::seconds(20))) return std::nullopt;
  const json m = evaluateJson("window.__figures");
  return m["c1"].get<double>() - m["c0"].get<double>();
}

struct Round {
  double openMs = -1;
  double readMs = -1;
};

// "Lire un relevé" (Ctrl+Maj+O), the picker from the focused "Choisir des PDF…" (Space), every
// file of the folder (Ctrl+A), Ouvrir (Entrée); then waits for the proposal on screen.
std::optional<Round> readBoth(Window main) {
  focusWindow(display, main);
  key(XK_o, true, true);
  if (!waitFor([] { return pageSays("window.__figures.k1 > 0"); }, std::chrono::seconds(10))) return std::nullopt;
  if (!waitFor([] { return pageSays("document.activeElement?.classList.contains('releveFichier')"); }, std::chrono::seconds(5))) {
    std::cout << "the file input does not have the focus\n";
    return std::nullopt;
  }
  key(XK_space);
  const auto picker = waitForWindow(display, "Ouvrir un fichier", std::chrono::seconds(10));
  if (!picker) return std::nullopt;
  // The folder's list is filled after the picker shows.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  focusWindow(display, *picker);
  key(XK_a, false, true);
  key(XK_Return);
  if (!waitFor([] { return pageSays("window.__figures.t1 > 0"); }, std::chrono::seconds(20))) {
    std::cout << "dialog says: " << evaluateJson("document.querySelector('.releveDialog')?.textContent").dump() << '\n';
    return std::nullopt;
  }
  const json m = evaluateJson("window.__figures");
  return Round{m["k1"].get<double>() - m["k0"].get<double>(), m["t1"].get<double>() - m["t0"].get<double>()};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

const char* const kCaseFilled = R"({
  const debuts = [...document.querySelectorAll('.pRow')].map((r) => r.querySelector('.pDebut')?.value).filter(Boolean);
  const crm = [...document.querySelectorAll('.wsValidationSide .wsValField')]
    .find((f) => f.querySelector('.wsValLabel')?.textContent.trim() === 'CRM déclaré')?.querySelector('input')?.value;
  return JSON.stringify(debuts) === JSON.stringify(['01/04/2016', '15/09/2018', '01/04/2021', '01/04/2023']) &&
    document.querySelectorAll('.sinLigne').length === 2 && crm === '0.68'
})";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: releve_figures_window <talvera> <probe folder> <output file> <rounds>\n";
    return 2;
  }
  page.emplace(argv[2]);
  const int rounds = std::max(2, std::stoi(argv[4]));
  display = openDisplay("releve_figures_window");
  if (display == nullptr) return 2;

  const auto [child, main, ready] =
      startUntilReady(display, argv[1], argv[3], [] { return pageSays("!!document.querySelector('.wsDateInput')"); });
  check(ready && pageSays(kInstrument), "the window opens on an empty case");
  if (!ready) {
    killRun(child);
    return 1;
  }

  const auto cold = dropCold({std::string(getenv("HOME")) + "/Documents/14-cas-type-premier-assureur.pdf",
                              std::string(getenv("HOME")) + "/Documents/15-cas-type-assureur-actuel.pdf"});
  check(cold.has_value(), "two PDFs dropped on the fresh page are read");
  if (cold) std::cout << "releve_figures: first opening, dropped on a fresh page: " << *cold
                      << " ms to the proposal on screen (the dialog's chunk, pdf.js and its worker loaded)\n";
  focusWindow(display, *main);
  pressKey(display, XK_Escape);
  waitFor([] { return pageSays("!document.querySelector('.releveDialog')"); }, std::chrono::seconds(5));

  // The broker's route, counted from "Lire un relevé" to the confirmed case.
  const auto first = readBoth(*main);
  check(first.has_value(), "the two RIs are picked and read");
  const bool toCheck = pageSays("document.querySelectorAll('.releveLigne.incertaine').length === 0");
  check(toCheck, "no value of the two RIs is marked to check");
  key(XK_Return, false, true);
  const bool filled = waitFor([] { return pageSays(kCaseFilled); }, std::chrono::seconds(10));
  check(filled, "Ctrl+Entrée fills the case: four periods from two insurers, two claims, the coefficient");
  std::cout << "releve_figures: " << actions << " keystrokes or clicks from \"Lire un relevé\" to the filled case (at most "
            << kMaxActions << ")\n";
  check(actions <= kMaxActions, "at most 15 keystrokes or clicks");

  std::vector<double> reads;
  for (int k = 1; k < rounds && first; ++k) {
    const auto round = readBoth(*main);
    if (!round) {
      check(false, "a later round reads the two RIs");
      break;
    }
    reads.push_back(round->readMs);
    focusWindow(display, *main);
    pressKey(display, XK_Escape);
    waitFor([] { return pageSays("!document.querySelector('.releveDialog')"); }, std::chrono::seconds(5));
  }
  if (first) {
    std::cout << "releve_figures: first picking: dialog drawn " << first->openMs << " ms after Ctrl+Maj+O, "
              << "two PDFs to the proposal " << first->readMs << " ms\n";
  }
  if (!reads.empty()) {
    const double med = median(reads);
    std::cout << "releve_figures: two 2-page PDFs to the proposal on screen over " << reads.size() << " rounds: median " << med
              << " ms, min " << *std::min_element(reads.begin(), reads.end()) << " ms, max "
              << *std::max_element(reads.begin(), reads.end()) << " ms (at most " << kMaxMedianMs << " ms)\n";
    check(med <= kMaxMedianMs, "the median reading is within 400 ms");
  }

  check(stopProgram(display, *main, child).cleanExit(), "closing the window ends the process with status 0");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
