#pragma once
// Ends the event loop with an exit code on request of a service: a relaunch, or the end of the
// process once an update's installer has started. Requests may come from any thread; the loop
// is quit on the main thread, so the web view shuts down normally and the page's storage is
// flushed. The first request decides the code.
#include <optional>

#include "bridge/bridge.hpp"
#include "process/lifecycle.hpp"

namespace talvera::gtk {

class AppLifecycle final : public process::Lifecycle {
 public:
  explicit AppLifecycle(bridge::TaskRunner& runner) : runner_(runner) {}

  void requestRestart() override { requestExit(process::kRestartExitCode); }
  void requestExit(int code);

  // The code the loop ended with: 0 when the window was closed.
  int exitCode() const { return exitCode_.value_or(0); }

 private:
  bridge::TaskRunner& runner_;
  std::optional<int> exitCode_;  // touched on the main thread only
};

}  // namespace talvera::gtk
