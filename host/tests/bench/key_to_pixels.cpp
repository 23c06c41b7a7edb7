// What the broker feels in the real window: the time from a real key (XTest) to the first changed
// pixels on the display (XDamage on the root window), in a case of 20 periods and 20 claims, with
// a number of other dossiers stored. Measured, over the given rounds:
//   - a keystroke in a period cell (the end date of the first row: Backspace, then a digit);
//   - leaving that cell with Tab (the dossier is saved, the case recomputed, the timeline grows);
//   - moving back with Shift+Tab from the next cell, which nothing changed: focus alone moves;
//   - a keystroke in a validation field (each one saves the dossier at once): first between an
//     empty field and one character, then within a value (between "1" and "15");
//   - a keystroke in the dossiers panel's search ("ab1" typed, then erased), which filters the
//     stored dossiers;
//   - the Tab that leaves the reference field of a new tab (Ctrl+T) with a new reference: the
//     dossier is made, saved, and its columns and timeline mounted. Timed to the first changed
//     pixels after the columns are in the page, and in the page from the key to the columns;
//     once for the first dossier after the start (before the measured case is opened), then in
//     rounds after the other keys;
// and, read in the page through the test build's probe: the characters the page hands to the
// storage per save, the gaps between the frames of the timeline's grow animation, and the bytes
// the program's processes wrote to disk per save.
// Prints one JSON object. The caret does not blink (the script that runs this sets the GTK
// setting), so the display is still between keys; each key waits for 300 ms without damage.
// Usage: key_to_pixels <talvera test build with the live probe> <probe folder> <output file>
//                      <stored dossiers> <rounds> [script]
// The script, when given, runs in the page once the case is shown (to try a change without a build).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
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
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;
using Clock = std::chrono::steady_clock;

Display* display = nullptr;
Damage damage = 0;
int damageEvent = 0;
std::optional<LivePage> page;

constexpr int kQuietMs = 300;
constexpr int kLimitMs = 3000;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the next damage report; false when none came within the limit.
bool waitForDamage(int limitMs) {
  const auto start = Clock::now();
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) {
        XDamageSubtract(display, damage, None, None);
        XFlush(display);
        return true;
      }
    }
    const int left = limitMs - static_cast<int>(millisecondsSince(start));
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, left);
  }
}

// Waits until the display has not changed for kQuietMs, for at most kStillLimitMs. Bounded by
// time rather than by a count of reports: the timeline's grow animation alone sends some 33, and
// a key timed while it runs would time the animation, not the key.
constexpr int kStillLimitMs = 8000;

void waitForQuiet() {
  XDamageSubtract(display, damage, None, None);
  XSync(display, False);
  const auto start = Clock::now();
  while (millisecondsSince(start) < kStillLimitMs && waitForDamage(kQuietMs)) {
  }
}

KeyCode code(KeySym keysym) { return XKeysymToKeycode(display, keysym); }

void sendKey(KeySym keysym, bool shift, bool control = false) {
  if (control) XTestFakeKeyEvent(display, code(XK_Control_L), True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, code(XK_Shift_L), True, CurrentTime);
  XTestFakeKeyEvent(display, code(keysym), True, CurrentTime);
  XTestFakeKeyEvent(display, code(keysym), False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, code(XK_Shift_L), False, CurrentTime);
  if (control) XTestFakeKeyEvent(display, code(XK_Control_L), False, CurrentTime);
  XFlush(display);
}

// A key on a still display, and the milliseconds until its first changed pixels (-1: none).
double timedKey(KeySym keysym, bool shift = false) {
  waitForQuiet();
  const auto start = Clock::now();
  sendKey(keysym, shift);
  return waitForDamage(kLimitMs) ? millisecondsSince(start) : -1;
}

void untimedKey(KeySym keysym, bool shift = false) {
  waitForQuiet();
  sendKey(keysym, shift);
}

// The page may answer late on a loaded machine: a read is tried three times.
json evaluateJson(const std::string& expression) {
  json value;
  for (int i = 0; i < 3 && value.is_null(); i++) value = page->evaluateJson(expression);
  return value;
}

void clickAt(int rootX, int rootY) {
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Clicks the middle of the element; false when it is not on screen.
bool click(Window window, const std::string& element) {
  const json box = evaluateJson("{ const e = " + element +
                                "; if (!e) return null; e.scrollIntoView({ block: 'center' }); "
                                "const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2] }");
  if (!box.is_array()) return false;
  Window child = 0;
  int x = 0;
  int y = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), static_cast<int>(box[0].get<double>()),
                        static_cast<int>(box[1].get<double>()), &x, &y, &child);
  clickAt(x, y);
  return true;
}

// --- the program's processes ---

std::vector<pid_t> processTree(pid_t root) {
  std::vector<pid_t> found;
  std::vector<pid_t> todo{root};
  while (!todo.empty()) {
    const pid_t pid = todo.back();
    todo.pop_back();
    found.push_back(pid);
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
      std::ifstream children(task.path() / "children");
      pid_t child = 0;
      while (children >> child) todo.push_back(child);
    }
  }
  return found;
}

// Bytes the process tree has written to disk so far ("write_bytes" of /proc/<pid>/io).
long long writtenBytes(pid_t root) {
  long long total = 0;
  for (const pid_t pid : processTree(root)) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
      if (name == "write_bytes:") total += value;
    }
  }
  return total;
}

// --- the page ---

// Realistic stored dossiers (six rows as they are saved, three claims) and the measured case:
// 20 periods and 20 claims, its rows shown. Planted under their own keys, then the page reloads.
std::string plantingScript(int dossiers) {
  return R"({
  const PREFIXE = 'talvera_portable_contrat_v2:'
  const periode = (i) => ({ type: i % 2 ? 'moto' : 'auto', debut: `01/09/${2004 + i}`, fin: `31/08/${2005 + i}`,
    indicatif: `Assureur ${i}`, echeance: '01/09', immat: i % 3 ? 'AB-123-CD' : 'EF-456-GH' })
  const sinistre = (i) => ({ type: i % 2 ? 'Corporel' : 'Matériel', date: `10/${String(1 + (i % 12)).padStart(2, '0')}/${2006 + (i % 17)}`,
    resp: ['100%', '50%', '0%'][i % 3] })
  const record = (ref, data) => JSON.stringify({ user_id: 'local', ref, version: 4, updated_at: '2026-12-15T09:30:00.000Z', data })
  const dossier = (n) => ({ dateEffet: '2025-03-01', motoMode: false, periodes: Array.from({ length: 6 }, (_, i) => periode(i)),
    periodesExpanded: false, commentaire: 'MV // dmd RI supp 2 / 2 // PC 01/03/25 // reste ok', validationHidden: false,
    corrections: { crm_declare: '0.85', date_permis: '15/03/2008', sinistres_saisis: Array.from({ length: 3 }, (_, i) => sinistre(i)) } })
  let n = 0
  try {
    for (; n < )" + std::to_string(dossiers) + R"(; n++) localStorage.setItem(`${PREFIXE}AB${100000 + n}`, record(`AB${100000 + n}`, dossier(n)))
  } catch {
    // full: n says how many fit
  }
  localStorage.setItem(`${PREFIXE}BENCH1`, record('BENCH1', { dateEffet: '2025-09-01', motoMode: false,
    periodes: Array.from({ length: 20 }, (_, i) => periode(i)), periodesExpanded: true, commentaire: 'MV // reste ok',
    validationHidden: false, corrections: { crm_declare: '0.85', date_permis: '15/03/2008',
      sinistres_saisis: Array.from({ length: 10 }, (_, i) => sinistre(i)),
      sinistres_saisis_moto: Array.from({ length: 10 }, (_, i) => sinistre(i + 10)) } }))
  setTimeout(() => location.reload(), 0)
  return n
})";
}

// Opens the case, then records what the page writes to the storage and when each timeline strip
// paints (each frame of the grow animation clears its canvas once).
const char* const kOpenCase = R"({
  const champ = document.querySelector('.wsRefInput')
  champ.value = 'BENCH1'
  champ.dispatchEvent(new Event('input'))
  champ.dispatchEvent(new Event('blur'))
  const ecrire = Storage.prototype.setItem
  window.__ecrits = { caracteres: 0, dossiers: 0 }
  Storage.prototype.setItem = function (k, v) {
    window.__ecrits.caracteres += String(k).length + String(v).length
    if (String(k).startsWith('talvera_portable_contrat_v2:')) window.__ecrits.dossiers++
    return ecrire.call(this, k, v)
  }
  const effacer = CanvasRenderingContext2D.prototype.clearRect
  window.__peintures = new Map()
  CanvasRenderingContext2D.prototype.clearRect = function (...args) {
    const liste = window.__peintures.get(this.canvas) ?? []
    liste.push(performance.now())
    window.__peintures.set(this.canvas, liste)
    return effacer.apply(this, args)
  }
  return true
})";

const char* const kCaseShown =
    "document.querySelectorAll('input.pFin').length >= 20 && document.querySelector('input.pFin').value !== '' && "
    "document.querySelectorAll('canvas.wsFriseCanvas').length > 0";

// Gaps between the frames of each strip's grow animations: paints less than 100 ms apart belong to
// one animation.
const char* const kFrameGaps = R"({
  const ecarts = []
  for (const temps of window.__peintures.values())
    for (let i = 1; i < temps.length; i++) if (temps[i] - temps[i - 1] < 100) ecarts.push(temps[i] - temps[i - 1])
  window.__peintures = new Map()
  return ecarts
})";

const char* const kWritten =
    "{ const e = window.__ecrits; window.__ecrits = { caracteres: 0, dossiers: 0 }; return e }";

struct Results {
  std::vector<double> periodKeys;
  std::vector<double> leavingCell;
  std::vector<double> movingCell;
  std::vector<double> validationKeys;
  std::vector<double> validationValueKeys;
  std::vector<double> searchKeys;
  std::vector<double> leavingReference;
  std::vector<double> leavingReferenceFirst;
  std::vector<double> leavingReferenceFirstScript;
  std::vector<double> leavingReferenceScript;
  json frameGaps = json::array();
  json written;
  long long diskBytes = 0;
};

void add(std::vector<double>& samples, double value) {
  if (value >= 0) samples.push_back(value);
}

// Rounds in the end date of the first row: Backspace and a digit (the year alternates), then Tab
// saves it and Shift+Tab comes back (a move alone: the next cell was not changed), End puts the
// caret after the text.
void measurePeriodCell(Window window, int rounds, Results& results) {
  click(window, "document.querySelector('input.pFin')");
  untimedKey(XK_End);
  for (int i = 0; i < rounds; i++) {
    add(results.periodKeys, timedKey(XK_BackSpace));
    add(results.periodKeys, timedKey(i % 2 == 0 ? XK_6 : XK_5));
    add(results.leavingCell, timedKey(XK_Tab));
    add(results.movingCell, timedKey(XK_Tab, true));
    untimedKey(XK_End);
  }
  waitForQuiet();
  results.frameGaps = evaluateJson(kFrameGaps);
}

// Rounds in the declared coefficient: a digit, then Backspace, so that the field goes between empty
// and one character; then the same keys after a "1", within a value. Each keystroke saves the
// dossier. WebKit redraws more when a field becomes empty or stops being empty, whatever the page.
void measureValidationField(Window window, pid_t child, int rounds, Results& results) {
  click(window, "[...document.querySelectorAll('input.wsValCorrInput')].find((e) => e.getClientRects().length > 0)");
  untimedKey(XK_End);
  waitForQuiet();
  evaluateJson(kWritten);
  const long long before = writtenBytes(child);
  for (int i = 0; i < rounds; i++) {
    add(results.validationKeys, timedKey(XK_5));
    add(results.validationKeys, timedKey(XK_BackSpace));
  }
  waitForQuiet();
  // The engine writes its storage a little later.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  results.diskBytes = writtenBytes(child) - before;
  results.written = evaluateJson(kWritten);

  untimedKey(XK_1);
  waitForQuiet();
  for (int i = 0; i < rounds; i++) {
    add(results.validationValueKeys, timedKey(XK_5));
    add(results.validationValueKeys, timedKey(XK_BackSpace));
  }
  waitForQuiet();
}

// Half the rounds of a search in the dossiers panel: "ab1" typed, then erased, each key filtering
// the stored dossiers. The panel opens with its shortcut, Ctrl+O.
void measureDossiersSearch(Window window, int rounds, Results& results) {
  page->evaluate("window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true }))");
  const auto shown = [] { return page->says("!!document.querySelector('.dpChamp')"); };
  if (!waitFor(shown, std::chrono::seconds(10))) return;
  click(window, "document.querySelector('.dpChamp')");
  for (int i = 0; i < (rounds + 1) / 2; i++) {
    for (const KeySym key : {XK_a, XK_b, XK_1}) add(results.searchKeys, timedKey(key));
    for (int j = 0; j < 3; j++) add(results.searchKeys, timedKey(XK_BackSpace));
  }
  waitForQuiet();
}

// Milliseconds since the epoch, the clock of the page's performance.timeOrigin + now().
double epochMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Records, for the next keydown, its time and the time the columns of a case came into the page.
const char* const kWatchColumns = R"({
  window.__colonnes = null
  const maintenant = () => performance.timeOrigin + performance.now()
  document.addEventListener('keydown', () => {
    const touche = maintenant()
    new MutationObserver((_, observer) => {
      if (!document.querySelector('.wsPanel .wsBody')) return
      observer.disconnect()
      window.__colonnes = [touche, maintenant()]
    }).observe(document.querySelector('.wsContent'), { childList: true, subtree: true })
  }, { once: true, capture: true })
  return true
})";

// A new reference typed in the focused empty reference field of the active tab ("NEUF<digit>"),
// then the timed Tab.
void timeNewReference(int digit, std::vector<double>& toPixels, std::vector<double>& inPage) {
  const auto empty = [] {
    return page->says("document.activeElement?.classList.contains('wsRefInput') && document.activeElement.value === ''");
  };
  if (!waitFor(empty, std::chrono::seconds(5))) return;
  {
    for (const KeySym key : std::vector<KeySym>{XK_N, XK_E, XK_U, XK_F, static_cast<KeySym>(XK_0 + digit)}) untimedKey(key);
    waitForQuiet();
    page->says(kWatchColumns);
    const double sent = epochMs();
    sendKey(XK_Tab, false);
    // The damage reports of the next 1.5 s, then the first one after the columns came in.
    std::vector<double> damages;
    const auto start = Clock::now();
    while (millisecondsSince(start) < 1500) {
      const int left = 1500 - static_cast<int>(millisecondsSince(start));
      if (waitForDamage(left)) damages.push_back(epochMs());
    }
    const json times = evaluateJson("window.__colonnes");
    if (!times.is_array()) return;
    const double mounted = times[1].get<double>();
    for (const double d : damages) {
      if (d >= mounted) {
        toPixels.push_back(d - sent);
        break;
      }
    }
    inPage.push_back(mounted - times[0].get<double>());
  }
}

// Rounds of a new dossier: Ctrl+T, then a new reference. Fewer rounds than the ten tabs the page
// keeps, so that no tab is evicted to make room.
void measureNewDossier(int rounds, Results& results) {
  untimedKey(XK_Escape);
  for (int i = 1; i <= std::min(rounds, 8); i++) {
    waitForQuiet();
    sendKey(XK_t, false, true);
    timeNewReference(i, results.leavingReference, results.leavingReferenceScript);
  }
  waitForQuiet();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::cerr << "usage: key_to_pixels <talvera> <probe folder> <output file> <stored dossiers> <rounds> [script]\n";
    return 2;
  }
  page.emplace(argv[2]);
  const int dossiers = std::stoi(argv[4]);
  const int rounds = std::stoi(argv[5]);
  display = XOpenDisplay(nullptr);
  int damageError = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::cerr << "key_to_pixels: no X display with the Damage extension\n";
    return 2;
  }
  damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);

  const pid_t child = startProgram(argv[1], argv[3]);
  std::optional<Window> window;
  waitFor([&] { return (window = findWindow(display, DefaultRootWindow(display), "Talvera")).has_value(); },
          std::chrono::seconds(30));
  const auto ready = [] { return page->says("!!document.querySelector('.wsRefInput')"); };
  if (!window || !waitFor(ready, std::chrono::seconds(60))) {
    std::cerr << "key_to_pixels: the window did not open\n";
    return 1;
  }
  XRaiseWindow(display, *window);
  XSetInputFocus(display, *window, RevertToParent, CurrentTime);
  XSync(display, False);

  const json planted = evaluateJson(plantingScript(dossiers));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  bool shown = waitFor(ready, std::chrono::seconds(60));
  Results results;
  // The first dossier of the session, as the broker types it after the start: the code that shows
  // a case runs for the first time. The case then opens in a new tab.
  if (shown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    timeNewReference(0, results.leavingReferenceFirst, results.leavingReferenceFirstScript);
    waitForQuiet();
    sendKey(XK_t, false, true);
    shown = waitFor([] { return page->says("document.querySelector('.wsRefInput')?.value === ''"); },
                    std::chrono::seconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  shown = shown && page->says(kOpenCase) && waitFor([] { return page->says(kCaseShown); }, std::chrono::seconds(30));
  if (!shown) {
    std::cerr << "key_to_pixels: the case did not open\n";
    stopProgram(display, *window, child);
    return 1;
  }
  if (argc == 7) page->evaluate(readText(argv[6]));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  measurePeriodCell(*window, rounds, results);
  measureValidationField(*window, child, rounds, results);
  measureDossiersSearch(*window, rounds, results);
  measureNewDossier(rounds, results);
  const Ending ending = stopProgram(display, *window, child);

  const json report = {
      {"dossiers", planted},
      {"key_period_ms", results.periodKeys},
      {"leave_cell_ms", results.leavingCell},
      {"move_cell_ms", results.movingCell},
      {"key_validation_ms", results.validationKeys},
      {"key_validation_value_ms", results.validationValueKeys},
      {"key_search_ms", results.searchKeys},
      {"leave_reference_ms", results.leavingReference},
      {"leave_reference_script_ms", results.leavingReferenceScript},
      {"leave_first_reference_ms", results.leavingReferenceFirst},
      {"leave_first_reference_script_ms", results.leavingReferenceFirstScript},
      {"frame_gaps_ms", results.frameGaps},
      {"written", results.written},
      {"disk_bytes", results.diskBytes},
      {"saves", 2 * rounds},
      {"clean_exit", ending.cleanExit()},
  };
  std::cout << report.dump() << '\n';
  return 0;
}
