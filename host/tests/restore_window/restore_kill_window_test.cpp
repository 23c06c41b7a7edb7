// A restore killed half-way, in the real window: the whole process tree is killed with SIGKILL at
// a random moment within half a second of the click on "Restaurer", again and again, alternating
// between two backup files A and B (each a set of dossiers, a setting and a workspace list of its
// own). After every restart the stored data must be wholly A or wholly B, never a mixture, and a
// message, when the page shows one, must say what happened: the restore finished ("terminée")
// or nothing replaced ("d'avant"). Clicks and keys are real X events; the page is read through the
// test build's probe.
// Usage: restore_kill_window_test <talvera> <probe folder> <documents folder> <output file>
//        <dossiers per file> <kills> [<seconds at most>]
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "live_page.hpp"
#include "page_steps.hpp"
#include "x11_input.hpp"
#include "x11_window.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvera::window_test;
using Clock = std::chrono::steady_clock;

// A backup file: `count` dossiers named <set>0001…, a Hamon delay of its own, one workspace.
json backup(char set, int count, int hamon) {
  json contrats = json::object();
  for (int i = 1; i <= count; ++i) {
    char ref[16];
    std::snprintf(ref, sizeof ref, "%c%04d", set, i);
    contrats[ref] = {{"user_id", "local"},
                     {"ref", ref},
                     {"data",
                      {{"dateEffet", nullptr},
                       {"motoMode", false},
                       {"commentaire", std::string("Dossier ") + ref + " " + std::string(600, set)}}},
                     {"version", 1},
                     {"updated_at", "2024-05-01T10:00:00.000Z"}};
  }
  const std::string first = std::string(1, set) + "0001";
  return {{"format", "talvera-portable"},
          {"version", 1},
          {"talvera_portable_config_v1", {{"talvera", {{"hamon", {{"jours", hamon}}}}}}},
          {"talvera_portable_contrats_v1", contrats},
          {"solvik_ws_local",
           {{"counter", 1},
            {"activeId", "ws_1"},
            {"workspaces", json::array({{{"id", "ws_1"}, {"label", "Nouveau"}, {"ref", first}, {"dateEffet", nullptr},
                                         {"motoMode", false}, {"modeAN", false}, {"lastActivated", 0}}})}}}};
}

// What is stored, read in the page: how many dossiers of each set (own keys and the key of
// earlier versions), the Hamon delay, the workspaces' references, the restore marker, the message.
const char* const kStored = R"JS({
  const P = 'talvera_portable_contrat_v2:'
  const refs = new Set()
  for (let i = 0; i < localStorage.length; i++) { const k = localStorage.key(i); if (k.startsWith(P)) refs.add(k.slice(P.length)) }
  const ancien = localStorage.getItem('talvera_portable_contrats_v1')
  if (ancien) for (const r of Object.keys(JSON.parse(ancien))) refs.add(r)
  const compte = (l) => [...refs].filter((r) => r.startsWith(l)).length
  const config = JSON.parse(localStorage.getItem('talvera_portable_config_v1') || 'null')
  const liste = JSON.parse(localStorage.getItem('solvik_ws_local') || 'null')
  return { a: compte('A'), b: compte('B'), autres: refs.size - compte('A') - compte('B'),
    hamon: config?.talvera?.hamon?.jours ?? null,
    refs: (liste?.workspaces ?? []).map((w) => w.ref).join(','),
    marqueur: localStorage.getItem('talvera_portable_restauration_v1'),
    message: document.querySelector('.cd .cdBody')?.textContent ?? '' }
})JS";

struct Stored {
  char set = '?';  // 'A', 'B', or '?' for a mixture
  std::string detail;
  std::string message;
};

Stored readStored(const LivePage& page, int count) {
  const json s = page.evaluateJson(kStored);
  Stored stored;
  if (!s.is_object()) return {'?', "no answer", ""};
  stored.detail = s.dump();
  stored.message = s.value("message", "");
  const int a = s.value("a", -1), b = s.value("b", -1);
  const bool marker = !s["marqueur"].is_null();
  const int hamon = s["hamon"].is_number() ? s["hamon"].get<int>() : -1;
  const std::string refs = s.value("refs", "");
  if (!marker && s.value("autres", -1) == 0 && a == count && b == 0 && hamon == 40 && refs == "A0001") stored.set = 'A';
  if (!marker && s.value("autres", -1) == 0 && b == count && a == 0 && hamon == 50 && refs == "B0001") stored.set = 'B';
  return stored;
}

void writeFile(const fs::path& path, const json& value) { std::ofstream(path) << value.dump(2); }

// The program running now: killed with its tree whenever this test ends, however it ends, so that
// no window of it is left to answer the probe of a later run.
pid_t running = -1;

void killRunning() {
  if (running > 0 && waitpid(running, nullptr, WNOHANG) == 0) killProcessTree(running);
  running = -1;
}

void onTerminate(int) {
  killRunning();
  _exit(1);
}

// A window that goes away while it is looked at (the program killed) is not an error of the test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::cerr << "usage: restore_kill_window_test <talvera> <probe folder> <documents folder> <output file> "
                 "<dossiers per file> <kills> [<seconds at most>]\n";
    return 2;
  }
  const std::string program = argv[1], output = argv[4];
  const LivePage page(argv[2]);
  const fs::path documents = argv[3];
  const int count = std::stoi(argv[5]);
  const int kills = std::stoi(argv[6]);
  const auto deadline = Clock::now() + std::chrono::seconds(argc > 7 ? std::stoi(argv[7]) : 400);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "restore_kill_window_test: no X display\n";
    return 2;
  }
  XSetErrorHandler(ignoreXError);
  std::atexit(killRunning);
  signal(SIGTERM, onTerminate);
  signal(SIGINT, onTerminate);
  const PageSteps steps{display, page};
  const std::map<char, fs::path> files{{'A', documents / "sauvegarde-A.json"}, {'B', documents / "sauvegarde-B.json"}};
  writeFile(files.at('A'), backup('A', count, 40));
  writeFile(files.at('B'), backup('B', count, 50));

  // Each run: start, wait for the page, read what is stored once the start has ended.
  pid_t child = -1;
  std::optional<Window> main;
  auto startAndRead = [&]() -> std::optional<Stored> {
    child = startProgram(program, output);
    running = child;
    main = waitForWindow(display, "Talvera", std::chrono::seconds(30));
    if (!main || !waitFor([&] { return steps.pageReady(); }, std::chrono::seconds(40))) return std::nullopt;
    // A message of the start comes once the workspaces are restored.
    waitFor([&] { return page.says("!!document.querySelector('.cd .cdBody')"); }, std::chrono::milliseconds(1500));
    return readStored(page, count);
  };

  // The first restore, not killed, brings the profile to A.
  auto stored = startAndRead();
  bool ready = stored && steps.chooseBackup(*main, files.at('A')) && steps.click(*main, elementReading("Restaurer"));
  ready = ready && waitFor([&] {
    const Stored s = readStored(page, count);
    return s.set == 'A' && steps.pageReady();
  }, std::chrono::seconds(60));
  check(ready, "a restore of " + std::to_string(count) + " dossiers, not killed, stores the whole file");
  if (main) stopProgram(display, *main, child);
  else if (child > 0) killProcessTree(child);
  if (!ready) return 1;

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay(0, 500);
  char current = 'A';
  std::map<std::string, int> outcomes;
  int tried = 0;
  for (; tried < kills && Clock::now() < deadline; ++tried) {
    stored = startAndRead();
    if (!stored || stored->set != current) {
      check(false, "the program starts again on the data the last run left" + (stored ? " " + stored->detail : ""));
      break;
    }
    steps.dismissMessage(*main);
    const char target = current == 'A' ? 'B' : 'A';
    if (!steps.chooseBackup(*main, files.at(target))) {
      check(false, "the restore of " + std::string(1, target) + " asks to be confirmed");
      break;
    }
    // The engine writes local storage to disk in batches, a batch starting at a first write and
    // ending a moment later; a last edit of the broker's shortly before the click starts one. A
    // write of a scratch key, at a random moment before the click, stands for it, so that the
    // batch's end falls anywhere in or after the restore.
    const auto button = steps.aim(*main, elementReading("Restaurer"));
    if (!button) {
      check(false, "the confirmation shows its button \"Restaurer\"");
      break;
    }
    page.evaluate("localStorage.setItem('talvera_test_lot', String(Date.now()))");
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    const int waited = delay(random);
    steps.clickNow(*main, *button);
    std::this_thread::sleep_for(std::chrono::milliseconds(waited));
    killProcessTree(child);

    stored = startAndRead();
    if (!stored) {
      check(false, "the program starts again after a kill");
      break;
    }
    const bool whole = stored->set == 'A' || stored->set == 'B';
    std::string outcome = !whole ? "mixture" : stored->set == target ? "restored" : "unchanged";
    const bool saysFinished = stored->message.find("terminée") != std::string::npos;
    const bool saysUnchanged = stored->message.find("d'avant") != std::string::npos;
    if (saysFinished) outcome += ", message: finished";
    if (saysUnchanged) outcome += ", message: nothing replaced";
    ++outcomes[outcome];
    const bool messageRight = (!saysFinished || stored->set == target) && (!saysUnchanged || stored->set == current);
    check(whole && messageRight, "kill " + std::to_string(tried + 1) + " at " + std::to_string(waited) +
                                     " ms after \"Restaurer\": " + outcome + (whole ? "" : " " + stored->detail));
    if (whole) current = stored->set;
    stopProgram(display, *main, child);
  }
  killRunning();

  std::cout << "kills tried: " << tried << " (" << count << " dossiers per file)\n";
  for (const auto& [outcome, n] : outcomes) std::cout << "  " << n << " x " << outcome << "\n";
  check(tried > 0, "at least one kill was tried within the time allowed");
  XCloseDisplay(display);
  return failureCount() == 0 ? 0 : 1;
}
