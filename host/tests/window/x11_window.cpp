/*
 * Drives a real program through its X window and reports what happened. startProgram launches it,
 * the title searches find its window, and stopProgram posts a close request and hands over to
 * waitForEnd, which collects the exit status or kills the process. Waiting is done by polling
 * through waitFor. The results of check add up in one counter for the whole process, which
 * failureCount reads.
 */
#include "x11_window.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <thread>

// POSIX leaves this declaration to the program; startProgram passes it on so the child inherits
// the environment.
extern char** environ;

namespace talvera::window_test {
namespace {

using Clock = std::chrono::steady_clock;

int failures = 0;

}  // namespace

void check(bool ok, const std::string& what) {
  std::cout << (ok ? "ok   " : "FAIL ") << what << std::endl;
  if (!ok) ++failures;
}

int failureCount() { return failures; }

// The limit is tested before the condition, so a zero limit returns false without calling it. A
// slow condition is not interrupted.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string windowTitle(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title. A missing property,
  // or one of another type, leaves the title empty.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

std::vector<Window> viewableTopLevels(Display* display) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> found;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
      found.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<Window> findWindow(Display* display, Window parent, const std::string& title) {
  Window root = 0;
  Window parentOut = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    // A window is tested before its descendants, and one that has the title but is not viewable is
    // still searched below.
    if (windowTitle(display, children[i]) == title && XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      found = children[i];
    } else {
      found = findWindow(display, children[i], title);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

void sendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server delivers the event to the client that created the
  // window.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Without the flush the request could stay in Xlib's buffer while the caller polls only the
  // process.
  XFlush(display);
}

pid_t startProgram(const std::string& program, const std::string& output, const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must follow the open: standard error copies the descriptor that then points at the file, so
  // both share it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

bool Ending::cleanExit() const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

Ending waitForEnd(pid_t child, std::chrono::milliseconds limit) {
  const auto start = Clock::now();
  Ending ending;
  // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended. An exit
  // after 250 ms is noticed at the poll near 300 ms, so seconds reads about 0.3.
  ending.ended = waitFor([&] { return waitpid(child, &ending.status, WNOHANG) == child; }, limit);
  ending.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!ending.ended) {
    kill(child, SIGKILL);
    // Reaps the killed child so no zombie remains; its status is not kept.
    waitpid(child, nullptr, 0);
  }
  return ending;
}

Ending stopProgram(Display* display, Window window, pid_t child) {
  sendClose(display, window);
  return waitForEnd(child, std::chrono::seconds(15));
}

}  // namespace talvera::window_test
