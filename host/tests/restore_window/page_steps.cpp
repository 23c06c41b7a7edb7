/*
 * Drives the page by evaluating JavaScript expressions in it and sending X events at the places
 * they name, and kills a program together with its descendants. The steps keep no state of their
 * own: they use the display and page they were given, and report a missing element by returning
 * false or nothing. The kill walks the process tree through /proc, one level per pass.
 */
#include "page_steps.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "x11_input.hpp"
#include "x11_window.hpp"

namespace talvera::window_test {

namespace fs = std::filesystem;

bool PageSteps::click(Window window, const std::string& element) const {
  return clickElement(display, window, page, element);
}

std::optional<std::pair<int, int>> PageSteps::aim(Window window, const std::string& element) const {
  const auto middle = middleOf(page, element);
  if (middle) focusWindow(display, window);
  return middle;
}

void PageSteps::clickNow(Window window, std::pair<int, int> point) const {
  clickAtNow(display, window, point.first, point.second);
}

bool PageSteps::pageReady() const { return page.says("!!document.querySelector('.wsDateInput')"); }

bool PageSteps::chooseBackup(Window main, const fs::path& file) const {
  // The settings dialog may still be open, so "Paramètres" is clicked only when it is not.
  if (!page.says("!!document.querySelector('.tpParam')") && !click(main, elementReading("Paramètres"))) return false;
  // A click fails while its element is not on screen, so polling the click itself waits for the
  // entry and presses it once.
  if (!waitFor([&] { return click(main, elementReading("Données locales")); }, std::chrono::seconds(5))) return false;
  if (!waitFor([&] { return click(main, elementReading("Restaurer une sauvegarde")); }, std::chrono::seconds(5))) {
    return false;
  }
  const auto picker = waitForWindow(display, "Ouvrir un fichier");
  if (!picker) return false;
  pickFile(display, *picker, file.string());
  // Stops at the confirmation: nothing is restored until the caller clicks "Restaurer".
  return waitFor([&] { return page.says(elementReading("Restaurer") + " !== undefined"); }, std::chrono::seconds(20));
}

void PageSteps::dismissMessage(Window main) const {
  if (page.says(elementReading("OK") + " !== undefined")) click(main, elementReading("OK"));
}

namespace {

std::map<pid_t, std::vector<pid_t>> childrenOfEveryProcess() {
  std::map<pid_t, std::vector<pid_t>> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or ")", so fields are
    // counted from the last one: "42 (a) b) S 7" gives state S, parent 7. A process that ended
    // meanwhile reads as empty text and is skipped.
    const auto end = text.rfind(')');
    if (end == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(text.c_str() + end + 1, " %c %d", &state, &parent) == 2) {
      children[parent].push_back(static_cast<pid_t>(std::stoi(name)));
    }
  }
  return children;
}

}  // namespace

void killProcessTree(pid_t root) {
  std::vector<pid_t> tree{root};
  // Frozen level by level, so that a process cannot start another after it was listed.
  for (std::size_t next = 0; next < tree.size();) {
    const std::size_t end = tree.size();
    for (; next < end; ++next) kill(tree[next], SIGSTOP);
    const auto children = childrenOfEveryProcess();
    for (std::size_t i = 0; i < end; ++i) {
      const auto found = children.find(tree[i]);
      if (found == children.end()) continue;
      for (const pid_t child : found->second) {
        // Each pass looks again at the whole tree, so children already listed turn up again;
        // adding them twice would keep the loop from ending.
        if (std::find(tree.begin(), tree.end(), child) == tree.end()) tree.push_back(child);
      }
    }
  }
  for (const pid_t pid : tree) kill(pid, SIGKILL);
  // Only the root is waited for, as a process can reap only its own children.
  waitpid(root, nullptr, 0);
}

}  // namespace talvera::window_test
