// A car case typed end to end with real X keys in the real window (WebKitGTK under Xvfb), in the
// program's own rendering mode: four periods from two insurers with a plate change, the
// validation column's fields and two claims, from the reference field to the last claim, with no
// mouse; at the start size in light mode, then again at the smallest size in dark mode, where
// each focused control must be whole in view; then, at that size, a moto case with both
// histories and a final interruption. Every key is counted; the
// focus must be where the route says after each step, and the case stored as typed. Then the
// timeline after quick edits (an end date and its anniversary typed at a key's pace) must equal
// a fresh draw of the same data (the page loaded again), and Ctrl+T must give a tab in which the
// keys typed at once all land.
// Usage: keyboard_route_window_test <talvera live-probe build> <probe folder> <output file>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "live_page.hpp"
#include "page_view.hpp"
#include "window_run.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

using nlohmann::json;
using namespace talvera::window_test;

Display* display = nullptr;
std::optional<LivePage> page;
int keystrokes = 0;

// The most keys the route may take: the goal set for this case.
constexpr int kMostKeys = 260;

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }

// Each function below is one or more keystrokes, counted as a person presses them (a shifted
// character or Ctrl+key is one).
void key(KeySym keysym, bool shift = false, bool control = false) {
  pressKey(display, keysym, shift, control);
  ++keystrokes;
}

void type(const std::string& text) {
  typeText(display, text);
  keystrokes += static_cast<int>(text.size());
}

void tab() { key(XK_Tab); }
void enter() { key(XK_Return); }

// Where the focus is: the class list of the focused element.
std::string focused() {
  const json c = evaluateJson("document.activeElement ? document.activeElement.className : ''");
  return c.is_string() ? c.get<std::string>() : "";
}

bool focusIs(const std::string& klass) {
  return waitFor([&] { return focused().find(klass) != std::string::npos; }, std::chrono::seconds(3));
}

// Whether the focused control is whole in view: inside the window and inside every box that
// clips it (a scrolled column, the table). Empty when it is; else what clips it.
const char* const kFocusInView = R"((() => {
  const e = document.activeElement
  if (!e || e === document.body) return 'nothing has the focus'
  const r = e.getBoundingClientRect()
  let box = { left: 0, top: 0, right: innerWidth, bottom: innerHeight }
  const clips = []
  for (let a = e.parentElement; a; a = a.parentElement) {
    const s = getComputedStyle(a)
    if (s.overflowX === 'visible' && s.overflowY === 'visible') continue
    // The box it clips to: inside its borders.
    const q = a.getBoundingClientRect()
    const b = { left: q.left + a.clientLeft, top: q.top + a.clientTop }
    b.right = b.left + a.clientWidth
    b.bottom = b.top + a.clientHeight
    if (r.left < b.left - 1 || r.top < b.top - 1 || r.right > b.right + 1 || r.bottom > b.bottom + 1) clips.push(a.className)
    box = { left: Math.max(box.left, b.left), top: Math.max(box.top, b.top),
            right: Math.min(box.right, b.right), bottom: Math.min(box.bottom, b.bottom) }
  }
  const whole = r.width > 0 && r.left >= box.left - 1 && r.top >= box.top - 1 && r.right <= box.right + 1 && r.bottom <= box.bottom + 1
  const n = (v) => Math.round(v)
  return whole ? '' : `${n(r.left)},${n(r.top)} ${n(r.width)}x${n(r.height)} outside ${n(box.left)},${n(box.top)}-${n(box.right)},${n(box.bottom)} (clipped by ${clips.join(', ') || 'the window'})`
})())";

// Set for a route at the smallest window size: each focus step also checks the control is in view.
bool checkInView = false;

void checkShown(const std::string& step) {
  if (!checkInView) return;
  json clipped;
  const bool shown = waitFor([&] { return (clipped = evaluateJson(kFocusInView)) == ""; }, std::chrono::seconds(1));
  check(shown, step + ": the focused control is in view (" + clipped.dump() + ")");
}

void checkFocus(const std::string& klass, const std::string& step) {
  check(focusIs(klass), step + ": focus in " + klass + " (it is in \"" + focused() + "\")");
  checkShown(step);
}

struct Periode {
  std::string debut, fin, echeance, immat, indicatif;
};

// Two insurers, a plate change in the second.
const Periode kPeriodes[] = {
    {"010318", "280219", "0103", "ab123cd", "AXA"},
    {"010319", "290220", "0103", "ab123cd", "AXA"},
    {"010320", "310821", "0103", "ef456gh", "MAAF"},
    {"010921", "280225", "0109", "ef456gh", "MAAF"},
};

void typeRow(const Periode& p, int row) {
  const std::string r = std::to_string(row);
  checkFocus("pDebut", "row " + r);
  type(p.debut);
  tab();
  type(p.fin);
  tab();
  type(p.echeance);
  tab();
  type(p.immat);
  tab();
  type(p.indicatif);
  tab();
}

// Tab until the focus is in the element of that class, at most `limit` times.
bool tabTo(const std::string& klass, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (focused().find(klass) != std::string::npos) return true;
    tab();
    pause(20);
  }
  return focused().find(klass) != std::string::npos;
}

// The label of the validation field that holds the focus, else the class of the focused control.
std::string focusedField() {
  const json l = evaluateJson(
      "document.activeElement?.closest('.wsValField')?.querySelector('.wsValLabel')?.textContent.trim() ?? "
      "document.activeElement?.className ?? ''");
  return l.is_string() ? l.get<std::string>() : "";
}

struct Champ {
  std::string label, text;  // an empty text: the field is passed over
};

// The car column in reading order, filled as a broker does from the registration card, the
// licence and the relevé: a drop-down is chosen by the initial of its entry. A two-digit year
// means 2000 to 2099, so a birth year of the last century takes four digits.
const Champ kChamps[] = {
    {"Immatriculation", "ef456gh"}, {"1ère MEC", "150617"},
    {"Nom carte grise", "Martin"},  {"Financement", ""},
    {"Puissance fisc.", "6"},       {"Usage", "P"},
    {"Date d'acq.", "010920"},      {"Nom", "Martin Paul"},
    {"Naissance", "12041985"},        {"Permis", "030904"},
    {"Type de permis", "B"},        {"Origine permis", "F"},
    {"PAD", ""},                    {"CRM déclaré", "068"},
    {"wsDetailBouton", ""},         {"Résiliation", ""},
};

// Fills the fields in order, each reached by Tab from the one before.
void typeFields(std::span<const Champ> champs, const std::string& column) {
  for (const Champ& c : champs) {
    check(waitFor([&] { return focusedField() == c.label; }, std::chrono::seconds(3)),
          column + ": focus in \"" + c.label + "\" (it is in \"" + focusedField() + "\")");
    checkShown(column + ", " + c.label);
    if (!c.text.empty()) type(c.text);
    tab();
  }
}

// The stored dossier of the reference, read back: its rows, its claims and its validation fields.
std::string storedDossier(const std::string& reference) {
  return "JSON.parse(localStorage.getItem('talvera_portable_contrat_v2:" + reference + "') ?? 'null')";
}

std::string storedFields(const std::string& reference) {
  return "{ const ws = " + storedDossier(reference) + R"(
  const c = ws?.data?.corrections ?? {}
  return ['immatriculation', 'date_immatriculation', 'nom_cg', 'puissance_fiscale', 'usage_vehicule',
    'date_acquisition', 'nom_souscripteur', 'date_naissance', 'date_permis', 'type_permis', 'origine_permis',
    'crm_declare'].map((k) => c[k] ?? null)
})";
}

void typeClaim(const std::string& typeInitial, const std::string& date, const std::string& share) {
  checkFocus("sinType", "claim entry");
  type(typeInitial);
  pause(100);
  const json chosen = evaluateJson("document.activeElement.value");
  check(chosen.is_string() && chosen.get<std::string>().rfind(typeInitial, 0) == 0,
        "the claim type is chosen by its initial " + typeInitial + " (" + chosen.dump() + ")");
  tab();
  type(date);
  tab();
  if (!share.empty()) {
    type(share);
    tab();
  }
  checkFocus("sinAdd", "claim entry, add button");
  enter();
}

std::string storedCase(const std::string& reference) {
  return "{ const ws = " + storedDossier(reference) + R"(
  if (!ws) return null
  if (!ws) return null
  const p = (ws.data.periodes ?? []).filter((x) => x.debut !== '').map((x) => [x.debut, x.fin, x.echeance, x.immat, x.indicatif, x.type])
  const s = (ws.data.corrections?.sinistres_saisis ?? []).map((x) => [x.type, x.date, x.resp])
  return { p, s, effet: ws.data.dateEffet ?? null }
})";
}

// The strips as pictures, once nothing has drawn for a while (the instrument counts clears).
const char* const kInstrument = R"({
  if (!window.__clears) {
    window.__clears = { t: performance.now() }
    const clear = CanvasRenderingContext2D.prototype.clearRect
    CanvasRenderingContext2D.prototype.clearRect = function (...a) { window.__clears.t = performance.now(); return clear.apply(this, a) }
  }
  return true
})";
const char* const kQuiet = "!!window.__clears && performance.now() - window.__clears.t > 800";
const char* const kPictures = "[...document.querySelectorAll('canvas.wsFriseCanvas')].map((c) => c.toDataURL())";

void checkTimelineReplay() {
  pageSays(kInstrument);
  // End dates, anniversaries and notes of the four rows, typed over by keys alone (a field
  // reached by Tab has its text selected) at a key's pace and with short pauses, as a broker
  // tabbing through rows: each lands while the bars grow or a redraw waits.
  evaluateJson("{ document.querySelectorAll('.pRow')[0].querySelector('.pFin').select(); return true }");
  const struct {
    const char* fin;
    const char* echeance;
    const char* note;
    int pauseMs;
  } rows[] = {
      {"310319", "1503", "Allianz", 120},
      {"290220", "0106", "AXA", 0},
      {"300621", "0103", "GMF", 250},
      {"310125", "1501", "MAAF", 60},
  };
  for (const auto& r : rows) {
    typeText(display, r.fin);
    pressKey(display, XK_Tab);
    typeText(display, r.echeance);
    pressKey(display, XK_Tab);
    pressKey(display, XK_Tab);
    typeText(display, r.note);
    pressKey(display, XK_Tab);
    pause(r.pauseMs);
    pressKey(display, XK_Tab);  // on to the next row's end date
  }
  waitFor([] { return pageSays(kQuiet); }, std::chrono::seconds(10));
  const json before = evaluateJson(kPictures);
  evaluateJson("{ location.reload(); return true }");
  pause(1000);
  const bool again = waitFor([] { return pageSays("document.querySelectorAll('canvas.wsFriseCanvas').length > 0"); },
                             std::chrono::seconds(20));
  pageSays(kInstrument);
  pause(300);
  waitFor([] { return pageSays(kQuiet); }, std::chrono::seconds(10));
  const json fresh = evaluateJson(kPictures);
  std::size_t same = 0;
  if (before.is_array() && fresh.is_array() && before.size() == fresh.size())
    for (std::size_t i = 0; i < before.size(); ++i) same += before[i] == fresh[i] ? 1 : 0;
  check(again && before.is_array() && !before.empty() && before == fresh,
        "after quick edits the strips equal a fresh draw of the same data (" + std::to_string(same) + " of " +
            std::to_string(before.is_array() ? before.size() : 0) + " strips equal)");
}

void checkNewTab() {
  const json n = evaluateJson("document.querySelectorAll('.wsTab').length");
  pressKey(display, XK_t, false, true);
  // Typed at once, with no wait for the tab.
  typeText(display, "ABC42");
  check(waitFor([&] { return evaluateJson("document.querySelectorAll('.wsTab').length") == n.get<int>() + 1; },
                std::chrono::seconds(5)),
        "Ctrl+T opens a tab");
  check(waitFor([] { return pageSays("document.querySelector('.wsRefInput').value === 'ABC42'"); },
                std::chrono::seconds(3)),
        "no key is lost after Ctrl+T: the reference typed at once is in the new tab");
}

std::string activeTab() {
  const json t = evaluateJson("document.querySelector('.wsTab.active .wsTabRef')?.textContent.trim() ?? ''");
  return t.is_string() ? t.get<std::string>() : "";
}

void pressAlt(KeySym keysym) {
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode key = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, alt, True, CurrentTime);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XTestFakeKeyEvent(display, alt, False, CurrentTime);
  XSync(display, False);
  pause(30);
}

// The tab keys and the help reach the page in the window (GTK could keep Ctrl+Tab or F1).
void checkTabKeysAndHelp() {
  pressKey(display, XK_Return);  // leaves the new tab's reference: the tab is named ABC42
  check(waitFor([] { return activeTab() == "ABC42"; }, std::chrono::seconds(5)), "the new tab holds ABC42");
  pressKey(display, XK_Tab, false, true);
  check(waitFor([] { return activeTab() == "810MIA0042"; }, std::chrono::seconds(3)),
        "Ctrl+Tab goes round to the first tab (" + activeTab() + ")");
  pressKey(display, XK_Page_Down, false, true);
  check(waitFor([] { return activeTab() == "ABC42"; }, std::chrono::seconds(3)),
        "Ctrl+PgDn goes to the next tab (" + activeTab() + ")");
  pressAlt(XK_1);
  check(waitFor([] { return activeTab() == "810MIA0042"; }, std::chrono::seconds(3)),
        "Alt+1 picks the first tab (" + activeTab() + ")");
  pressKey(display, XK_F1);
  check(waitFor([] { return pageSays("!!document.querySelector('.ac')"); }, std::chrono::seconds(3)),
        "F1 shows the keys of the page");
  pressKey(display, XK_Escape);
  check(waitFor([] { return pageSays("!document.querySelector('.ac')"); }, std::chrono::seconds(3)),
        "Escape closes the help");
}

// From the new tab's reference field: the reference, Enter, then the effective date 01/03/2025.
void typeReferenceAndDate(const std::string& reference, const std::string& route) {
  checkFocus("wsRefInput", route + ", the new tab");
  type(reference);
  enter();
  checkFocus("wsDateInput", route + ", after the reference");
  type("010325");
}

// Types the car case by keys into the tab whose reference field has the focus, checks that it is
// stored as typed, and gives the keys it took.
int typeCarCase(const std::string& reference) {
  const int before = keystrokes;
  typeReferenceAndDate(reference, "car case");
  enter();
  int row = 0;
  for (const Periode& p : kPeriodes) typeRow(p, ++row);
  key(XK_Return, false, true);  // Ctrl+Entrée: out of the table
  check(waitFor([] { return pageSays("document.querySelector('.wsValidationSide').contains(document.activeElement)"); },
                std::chrono::seconds(3)),
        "Ctrl+Entrée leaves the table for the validation column");
  const int beforeFields = keystrokes;
  typeFields(kChamps, "validation column");
  std::cout << "info the validation column's fields took " << keystrokes - beforeFields << " keys" << std::endl;
  check(tabTo("sinType", 3), "Tab reaches the claims entry after the last field");
  typeClaim("M", "120622", "1");
  typeClaim("B", "050923", "");
  check(waitFor([] { return pageSays("document.querySelectorAll('.wsValidationSide .sinLigne').length === 2"); },
                std::chrono::seconds(3)),
        "both claims are listed");

  const json stored = evaluateJson(storedCase(reference));
  const json expected = {
      {"p",
       {{"01/03/2018", "28/02/2019", "01/03", "AB-123-CD", "AXA", "auto"},
        {"01/03/2019", "29/02/2020", "01/03", "AB-123-CD", "AXA", "auto"},
        {"01/03/2020", "31/08/2021", "01/03", "EF-456-GH", "MAAF", "auto"},
        {"01/09/2021", "28/02/2025", "01/09", "EF-456-GH", "MAAF", "auto"}}},
      {"s", {{"Matériel", "12/06/2022", "100%"}, {"Bris de glace", "05/09/2023", nullptr}}},
  };
  check(stored.is_object() && stored["p"] == expected["p"] && stored["s"] == expected["s"],
        "the case is stored as typed: " + stored.dump());
  const json fields = evaluateJson(storedFields(reference));
  const json expectedFields = {"EF-456-GH", "15/06/2017", "Martin",     "6",      "Privé", "01/09/2020",
                               "Martin Paul", "12/04/1985", "03/09/2004", "B", "Français", "0.68"};
  check(fields == expectedFields, "the validation column is stored as typed: " + fields.dump());
  return keystrokes - before;
}

void checkKeyCount(int keys, const std::string& where) {
  std::cout << "info " << where << " the car case took " << keys << " keystrokes and no mouse" << std::endl;
  check(keys <= kMostKeys, "the route takes at most " + std::to_string(kMostKeys) + " keys (" + std::to_string(keys) + ")");
}

// The moto case by keys: a car period and a motorcycle one that ends four months before the
// effective date; the mode set by the product of the reference, the row's type by Alt+M, both
// histories' declared coefficients (each on its sub-tab) and a motorcycle claim. Gives the keys
// it took.
int typeMotoCase(const std::string& reference) {
  const int before = keystrokes;
  typeReferenceAndDate(reference, "moto case");
  // A reference of a motorcycle product makes the case a moto case.
  check(waitFor([] { return pageSays("!!document.querySelector('.wsValidationMoto')"); }, std::chrono::seconds(3)),
        "the reference of a motorcycle product makes the case a moto case");
  enter();
  // A moto case's rows have no plate cell: start, end, anniversary, note.
  checkFocus("pDebut", "moto case, row 1");
  type("010321");
  tab();
  type("280225");
  tab();
  type("0103");
  tab();
  type("Allianz");
  tab();
  checkFocus("pDebut", "moto case, row 2");
  type("150422");
  pressAlt(XK_m);
  ++keystrokes;
  tab();
  type("311024");
  tab();
  type("1504");
  tab();
  type("AMV");
  key(XK_Return, false, true);  // Ctrl+Entrée: out of the table
  const Champ vehicle[] = {
      {"Immatriculation", "ef456gh"}, {"1ère MEC", "010322"},     {"Nom carte grise", "Petit"},
      {"Catégorie", "Roadster"},      {"Cylindrée", "650"},       {"Date d'acq.", ""},
      {"Financement", ""},            {"Usage", "Loisir"},        {"Nom", "Petit Jean"},
      {"Naissance", "05071990"},      {"Permis auto", "010608"}, {"Permis moto", "010616"},
      {"Type de permis", "A2"},       {"Origine permis", "F"},
  };
  typeFields(vehicle, "moto column");
  // The sub-tabs: past "Auto" (shown) and "Moto" to the car history's coefficient.
  checkFocus("wsAntecTab", "moto column, the sub-tab Auto");
  tab();
  tab();
  check(waitFor([] { return focusedField() == "CRM auto"; }, std::chrono::seconds(3)),
        "moto column: Tab goes from the sub-tabs to \"CRM auto\" (it is in \"" + focusedField() + "\")");
  checkShown("moto column, CRM auto");
  type("064");
  key(XK_Tab, true);  // back to the sub-tab Moto
  checkFocus("wsAntecTab", "moto column, the sub-tab Moto");
  key(XK_space);
  tab();
  check(waitFor([] { return focusedField() == "PAD moto"; }, std::chrono::seconds(3)),
        "moto column: the sub-tab Moto leads to \"PAD moto\" (it is in \"" + focusedField() + "\")");
  checkShown("moto column, PAD moto");
  tab();
  check(waitFor([] { return focusedField() == "CRM moto"; }, std::chrono::seconds(3)),
        "moto column: then \"CRM moto\" (it is in \"" + focusedField() + "\")");
  checkShown("moto column, CRM moto");
  type("076");
  check(tabTo("sinType", 3), "Tab reaches the motorcycle claims entry");
  typeClaim("M", "050621", "1");
  const int keys = keystrokes - before;

  const json stored = evaluateJson("{ const ws = " + storedDossier(reference) + R"(
  if (!ws) return null
  const c = ws.data.corrections ?? {}
  return { moto: ws.data.motoMode, p: (ws.data.periodes ?? []).filter((x) => x.debut !== '').map((x) => [x.type, x.debut, x.fin, x.echeance, x.immat, x.indicatif]),
    crm: [c.crm_declare ?? null, c.crm_declare_moto ?? null],
    s: (c.sinistres_saisis_moto ?? []).map((x) => [x.type, x.date, x.resp]) }
})");
  const json expected = {{"moto", true},
                         {"p",
                          {{"auto", "01/03/2021", "28/02/2025", "01/03", "", "Allianz"},
                           {"moto", "15/04/2022", "31/10/2024", "15/04", "", "AMV"}}},
                         {"crm", {"0.64", "0.76"}},
                         {"s", {{"Matériel", "05/06/2021", "100%"}}}};
  check(stored == expected, "the moto case is stored as typed: " + stored.dump());
  const json interruption = evaluateJson(
      "[...document.querySelectorAll('.wsAntecBlock-moto .wsValField')].find((f) => "
      "f.querySelector('.wsValLabel')?.textContent.trim() === 'Interruption')?.querySelector('.wsValControl')?.textContent.trim() ?? null");
  check(interruption == "4 mois", "the motorcycle history shows the final interruption of 4 months (" +
                                      interruption.dump() + ")");
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: keyboard_route_window_test <talvera> <probe folder> <output file>\n";
    return 2;
  }
  page.emplace(argv[2]);
  display = openDisplay("keyboard_route_window_test");
  if (display == nullptr) return 2;
  const auto [child, main, ready] =
      startUntilReady(display, argv[1], argv[3], [] { return pageSays("!!document.querySelector('.wsRefInput')"); });
  check(ready, "the window opens and its page is ready");
  if (!ready) {
    killRun(child);
    return 1;
  }
  focusWindow(display, *main);

  checkKeyCount(typeCarCase("810MIA0042"), "at 1500 x 940 in light mode");

  checkTimelineReplay();
  checkNewTab();
  checkTabKeysAndHelp();

  // The same case at the window's smallest size, in dark mode, in a tab of its own: every
  // focused control must also be whole in view, not clipped by its column or the table.
  check(resizeWindow(display, *main, 1050, 700, *page), "the window is resized to 1050 x 700");
  check(setDarkMode(*page, true), "dark mode on");
  pressKey(display, XK_t, false, true);
  checkInView = true;
  checkKeyCount(typeCarCase("810MIA0043"), "at 1050 x 700 in dark mode");

  pressKey(display, XK_t, false, true);
  const int motoKeys = typeMotoCase("MOTALL0007");
  std::cout << "info at 1050 x 700 in dark mode the moto case took " << motoKeys << " keystrokes and no mouse"
            << std::endl;

  const Ending ending = stopProgram(display, *main, child);
  check(ending.cleanExit(), "the program ends cleanly when the window is closed");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
