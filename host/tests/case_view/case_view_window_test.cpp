// The case screen in the real window (WebKitGTK under Xvfb), with a typed case, light and dark,
// at the start size 1500 x 940 and at the minimum size 1050 x 700: the periods table shows its
// columns and its values whole, fields and drop-downs are dark in dark mode with readable text and
// placeholders fainter than typed values (pixel probes on the window's own pixels), and the window
// carries the program's icon and the desktop entry's class. Each view is saved as a PNG in the
// screenshot folder for a person to look at.
// Usage: case_view_window_test <talvera live-probe build> <probe folder> <output file>
//                              <desktop entry> <screenshot folder>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "live_page.hpp"
#include "page_view.hpp"
#include "window_run.hpp"
#include "window_image.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;

Display* display = nullptr;
std::optional<LivePage> page;
fs::path shots;

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

json evaluateJson(const std::string& expression) { return page->evaluateJson(expression); }
bool pageSays(const std::string& expression) { return evaluateJson(expression) == true; }

// --- the window and its desktop entry ---

std::optional<std::string> desktopValue(const fs::path& entry, const std::string& key) {
  const std::string text = readText(entry);
  const std::string prefix = key + "=";
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

void checkClass(Window window, const fs::path& entry) {
  XClassHint hint{};
  std::string name;
  std::string klass;
  if (XGetClassHint(display, window, &hint) != 0) {
    name = hint.res_name != nullptr ? hint.res_name : "";
    klass = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  const std::string entryName = entry.stem().string();
  check(klass == entryName && name == entryName,
        "the window's class is the desktop entry's name (WM_CLASS " + name + " / " + klass + ", entry " + entryName + ")");
  check(desktopValue(entry, "StartupWMClass") == klass, "the desktop entry's StartupWMClass is the window's class");
}

// _NET_WM_ICON: width, height, then the pixels as ARGB, for each size the window offers.
void checkIcon(Window window) {
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  unsigned long width = 0;
  unsigned long height = 0;
  std::size_t opaque = 0;
  std::vector<unsigned long> colours;
  if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && count > 2) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // format 32 is held in longs
    width = values[0];
    height = values[1];
    for (unsigned long i = 0; i < width * height && i + 2 < count; ++i) {
      const unsigned long argb = values[i + 2] & 0xFFFFFFFFUL;
      if ((argb >> 24) < 0xC0) continue;
      ++opaque;
      if (std::find(colours.begin(), colours.end(), argb & 0xFFFFFF) == colours.end()) colours.push_back(argb & 0xFFFFFF);
    }
  }
  if (data != nullptr) XFree(data);
  check(width >= 48 && height >= 48, "the window has an icon of at least 48 px (" + std::to_string(width) + " x " +
                                         std::to_string(height) + ")");
  check(opaque * 3 >= width * height && colours.size() >= 2, "the icon is drawn (" + std::to_string(opaque) +
                                                                 " opaque pixels, " + std::to_string(colours.size()) +
                                                                 " colours)");
}

// --- the page ---

// Types into a field through its own input and leave events.
const char* const kSaisir = R"(const saisir = (el, texte) => {
    el.focus()
    el.value = texte
    el.dispatchEvent(new Event('input'))
    el.dispatchEvent(new Event('blur'))
  })";

// The effective date, which starts a new case and shows its columns.
const std::string kTypeDate = std::string("{ ") + kSaisir + R"(
  saisir(document.querySelector('.wsDateInput'), '01/03/2025')
  return true
})";

// A case as typed from its certificates.
const std::string kTypeCase = std::string("{ ") + kSaisir + R"(
  const ligne = (label) => [...document.querySelectorAll('.wsValidationSide .wsValField')]
    .find((f) => f.querySelector('.wsValLabel')?.textContent.trim() === label)
  const rangs = document.querySelectorAll('.pRow')
  const periodes = [['15/03/2020', '28/02/2023', '15/03', 'AB-123-CD', 'Relevé MAAF'],
                    ['01/03/2023', '28/02/2025', '01/03', 'EF-456-GH', '']]
  periodes.forEach(([d, f, e, i, n], k) => {
    saisir(rangs[k].querySelector('.pDebut'), d)
    saisir(rangs[k].querySelector('.pFin'), f)
    saisir(rangs[k].querySelector('.pEcheance'), e)
    saisir(rangs[k].querySelector('.pImmatInput'), i)
    if (n) saisir(rangs[k].querySelector('.pIndicatif'), n)
  })
  saisir(ligne('Nom').querySelector('input'), 'Durand')
  saisir(ligne('Permis').querySelector('input'), '15/03/2020')
  saisir(ligne('CRM déclaré').querySelector('input'), '0,50')
  const typeSinistre = document.querySelector('.wsValidationSide .sinType')
  typeSinistre.value = 'Matériel'
  typeSinistre.dispatchEvent(new Event('change'))
  saisir(document.querySelector('.wsValidationSide .sinDate'), '10/07/2022')
  const usage = ligne('Usage').querySelector('select')
  usage.value = 'Privé'
  usage.dispatchEvent(new Event('change'))
  document.activeElement?.blur()
  return true
})";

// The table's header cells not shown whole in its scroll box, and the scroll left over sideways.
const char* const kTableFit = R"({
  const boite = document.querySelector('.pTableScroll')
  const b = boite.getBoundingClientRect()
  const cachees = [...boite.querySelectorAll('thead th')].filter((th) => th.getClientRects().length > 0)
    .filter((th) => { const r = th.getBoundingClientRect(); return r.left < b.left - 0.5 || r.right > b.left + boite.clientWidth + 0.5 || r.width < 8 })
    .map((th) => th.className)
  return { cachees, defilement: boite.scrollWidth - boite.clientWidth }
})";

// The typed values (table and validation column) whose text does not show whole in its field.
const char* const kCutValues = R"({
  const c = document.createElement('canvas').getContext('2d')
  return [...document.querySelectorAll('.pRow input.filled, .wsValidationSide input.has-value')].filter((el) => {
    const s = getComputedStyle(el)
    c.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`
    return c.measureText(el.value).width > el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) + 0.5
  }).map((el) => el.value)
})";

std::optional<Box> boxOf(const std::string& element) {
  const json box = evaluateJson("{ const e = " + element +
                                "; if (!e) return null; const r = e.getBoundingClientRect(); "
                                "return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)] }");
  if (!box.is_array()) return std::nullopt;
  return Box{box[0].get<int>(), box[1].get<int>(), box[2].get<int>(), box[3].get<int>()};
}

// A field's inside, inset by 2 px from its border.
Box inside(Box b) { return Box{b.x + 2, b.y + 2, b.width - 4, b.height - 4}; }

const char* const kUsage =
    "[...document.querySelectorAll('.wsValidationSide .wsValField')].find((f) => "
    "f.querySelector('.wsValLabel')?.textContent.trim() === 'Usage').querySelector('select')";
const char* const kOrigine =
    "[...document.querySelectorAll('.wsValidationSide .wsValField')].find((f) => "
    "f.querySelector('.wsValLabel')?.textContent.trim() === 'Origine permis').querySelector('select')";

struct Probe {
  std::string name;
  std::string element;
};

const std::vector<Probe> kDarkFields = {
    {"Usage", kUsage},
    {"Origine permis", kOrigine},
    {"claim type", "document.querySelector('.wsValidationSide .sinType')"},
    {"claims form date", "document.querySelector('.wsValidationSide .sinDate')"},
    {"period start", "document.querySelector('.pRow .pDebut')"},
};

// In dark mode a field's inside is dark (its median) and holds light text (its brightest pixels).
void checkDarkField(const WindowImage& image, const Probe& probe) {
  const auto box = boxOf(probe.element);
  if (!box) {
    check(false, probe.name + " is on screen");
    return;
  }
  const std::vector<double> l = image.luminances(inside(*box));
  const double median = l.empty() ? 1 : l[l.size() / 2];
  const double brightest = l.empty() ? 0 : l.back();
  check(median < 0.05 && contrast(brightest, median) >= 3,
        "dark mode: " + probe.name + " is dark with readable text (median " + std::to_string(median) +
            ", contrast " + std::to_string(contrast(brightest, median)) + ")");
}

// The strongest contrast of a field's text against its own background.
double textContrast(const WindowImage& image, const std::string& element) {
  const auto box = boxOf(element);
  if (!box) return 0;
  const std::vector<double> l = image.luminances(inside(*box));
  if (l.empty()) return 0;
  const double median = l[l.size() / 2];
  return std::max(contrast(l.front(), median), contrast(l.back(), median));
}

void checkPlaceholders(const WindowImage& image, const std::string& mode) {
  const double typed = textContrast(image, "document.querySelectorAll('.pRow')[0].querySelector('.pDebut')");
  const double empty = textContrast(image, "document.querySelectorAll('.pRow')[5].querySelector('.pDebut')");
  check(empty > 1.1 && empty < typed, mode + ": a placeholder is fainter than a typed date (contrast " +
                                          std::to_string(empty) + " against " + std::to_string(typed) + ")");
  const double note = textContrast(image, "document.querySelectorAll('.pRow')[0].querySelector('.pIndicatif')");
  const double emptyNote = textContrast(image, "document.querySelectorAll('.pRow')[5].querySelector('.pIndicatif')");
  check(emptyNote < note, mode + ": an empty note's placeholder is fainter than a typed note (contrast " +
                              std::to_string(emptyNote) + " against " + std::to_string(note) + ")");
}

// Settles the page (no transition half-way), then takes the window and saves it under the name.
WindowImage shoot(Window window, const std::string& name) {
  pause(700);
  WindowImage image = WindowImage::take(display, window);
  const fs::path file = shots / (name + ".png");
  check(image.savePng(file.string()), "screenshot " + file.string());
  return image;
}

// The window once the element is scrolled into its column's view, so that its pixels are on screen.
WindowImage inView(Window window, const std::string& element) {
  evaluateJson("{ const e = " + element + "; if (e) e.scrollIntoView({ block: 'nearest' }); return true }");
  pause(300);
  return WindowImage::take(display, window);
}

// A new count of the months (an end date changed), and the comment card's top read at every frame
// while it runs and after it ends.
const std::string kCountAgain = std::string("{ ") + kSaisir + R"(
  window.hautsCommentaire = []
  const carte = document.querySelector('.commentCard')
  const lire = () => {
    window.hautsCommentaire.push(carte.getBoundingClientRect().top)
    if (window.hautsCommentaire.length < 60) requestAnimationFrame(lire)
  }
  saisir(document.querySelectorAll('.pRow')[1].querySelector('.pFin'), '27/02/2025')
  requestAnimationFrame(lire)
  return true
})";

void checkCommentStays() {
  check(pageSays(kCountAgain), "an end date is changed: the months are counted again");
  json tops;
  waitFor([&] { return (tops = evaluateJson("window.hautsCommentaire")).is_array() && tops.size() >= 60; },
          std::chrono::seconds(10));
  double low = 1e9;
  double high = -1e9;
  for (const auto& t : tops) {
    low = std::min(low, t.get<double>());
    high = std::max(high, t.get<double>());
  }
  check(tops.size() >= 60 && high - low < 0.5, "the comment card keeps its place over " + std::to_string(tops.size()) +
                                                   " frames of the count (top from " + std::to_string(low) + " to " +
                                                   std::to_string(high) + " px)");
}

// The rendered widths of the three columns, for the record.
void reportColumns(const std::string& size) {
  const json widths = evaluateJson(
      "['.wsValidationSide', '.wsTableSide', '.wsFriseSide'].map((c) => "
      "Math.round(document.querySelector(c).getBoundingClientRect().width))");
  std::cout << "info " << size << ": column widths (validation, table, timeline) " << widths.dump() << " px"
            << std::endl;
}

void checkLayout(const std::string& size, bool allColumns) {
  reportColumns(size);
  const json fit = evaluateJson(kTableFit);
  std::vector<std::string> hidden;
  if (fit.is_object()) {
    for (const auto& c : fit["cachees"]) {
      const std::string name = c.get<std::string>();
      if (allColumns || name.find("debut") != std::string::npos || name.find("fin") != std::string::npos ||
          name.find("mois") != std::string::npos)
        hidden.push_back(name);
    }
  }
  std::string list;
  for (const auto& h : hidden) list += " " + h;
  check(fit.is_object() && hidden.empty(),
        size + ": the periods table shows " + (allColumns ? "every column" : "its dates and months") + list);
  if (allColumns)
    check(fit.is_object() && fit["defilement"].get<double>() <= 0, size + ": the table does not scroll sideways");
  const json cut = evaluateJson(kCutValues);
  check(cut.is_array() && cut.empty(), size + ": no typed value is cut " + cut.dump());
  check(pageSays("document.querySelectorAll('.pRow')[0].querySelector('.pMois').textContent.trim() === '35'"),
        size + ": the first period's months show");
}

// Ctrl and a letter as real key events, to the focused window.
void pressControl(Window window, KeySym letter) {
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  pause(200);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode key = XKeysymToKeycode(display, letter);
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  XSync(display, False);
}

int tabCount() {
  const json n = evaluateJson("document.querySelectorAll('.wsTab').length");
  return n.is_number() ? n.get<int>() : -1;
}

// The browser keys reach the page in the window: Ctrl+T opens a tab, Ctrl+W closes an empty one.
void checkTabKeys(Window window) {
  evaluateJson("{ document.querySelector('.tpFermer')?.click(); return true }");
  waitFor([] { return pageSays("!document.querySelector('[aria-modal=\"true\"]')"); }, std::chrono::seconds(5));
  evaluateJson("{ document.activeElement?.blur(); return true }");
  const int before = tabCount();
  pressControl(window, XK_t);
  const bool opened = waitFor([&] { return tabCount() == before + 1; }, std::chrono::seconds(5));
  check(opened, "Ctrl+T opens a new tab");
  pressControl(window, XK_w);
  check(opened && waitFor([&] { return tabCount() == before; }, std::chrono::seconds(5)),
        "Ctrl+W closes the empty active tab");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: case_view_window_test <talvera> <probe folder> <output file> <desktop entry> <shots>\n";
    return 2;
  }
  page.emplace(argv[2]);
  const fs::path entry = argv[4];
  shots = argv[5];
  fs::create_directories(shots);
  display = openDisplay("case_view_window_test");
  if (display == nullptr) return 2;

  const auto [child, main, ready] =
      startUntilReady(display, argv[1], argv[3], [] { return pageSays("!!document.querySelector('.wsDateInput')"); });
  check(ready, "the window opens and its page is ready");
  if (!ready) {
    killRun(child);
    return 1;
  }

  checkClass(*main, entry);
  checkIcon(*main);

  check(pageSays(kTypeDate) && waitFor([] { return pageSays("document.querySelectorAll('.pRow').length >= 10"); },
                                      std::chrono::seconds(5)) &&
            pageSays(kTypeCase),
        "a case is typed");
  check(waitFor([] { return pageSays("!!document.querySelector('.wsVigilTexte') && "
                                     "!document.querySelector('.wsFriseTotal .enAttente')"); },
                std::chrono::seconds(10)),
        "the warning is written out and the counter has ended");

  checkLayout("1500 x 940", true);
  checkCommentStays();
  const WindowImage light = shoot(*main, "case-1500x940-light");
  checkPlaceholders(light, "light");
  check(setDarkMode(*page, true), "dark mode on");
  const WindowImage dark = shoot(*main, "case-1500x940-dark");
  // The claims form may sit below the validation column's fold: each field is looked at in view.
  for (const Probe& probe : kDarkFields) checkDarkField(inView(*main, probe.element), probe);
  checkPlaceholders(dark, "dark");

  check(resizeWindow(display, *main, 1050, 700, *page), "the window is resized to 1050 x 700");
  checkLayout("1050 x 700", false);
  shoot(*main, "case-1050x700-dark");
  check(setDarkMode(*page, false), "dark mode off");
  shoot(*main, "case-1050x700-light");

  // The settings' product kind, in dark mode.
  check(setDarkMode(*page, true), "dark mode on again");
  evaluateJson("{ [...document.querySelectorAll('.tpEntete button')].find((b) => b.textContent.trim() === 'Paramètres').click(); return true }");
  waitFor([] { return pageSays("!!document.querySelector('.tpParamNav')"); }, std::chrono::seconds(5));
  evaluateJson("{ [...document.querySelectorAll('.tpParamNav button')].find((b) => b.textContent.includes('Produits')).click(); return true }");
  waitFor([] { return pageSays("!!document.querySelector('.tpBien')"); }, std::chrono::seconds(5));
  const WindowImage settings = shoot(*main, "settings-1050x700-dark");
  checkDarkField(settings, {"settings' product kind", "document.querySelector('.tpBien')"});
  check(setDarkMode(*page, false), "dark mode off again");

  checkTabKeys(*main);

  const Ending ending = stopProgram(display, *main, child);
  check(ending.cleanExit(), "the program ends cleanly when the window is closed");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
