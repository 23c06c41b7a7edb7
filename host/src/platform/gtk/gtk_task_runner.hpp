#pragma once
// Main-thread tasks through one GLib idle source, in order. discardPending() drops what is
// still queued once the window is gone, so no task touches it afterwards.
#include "bridge/bridge.hpp"
#include "bridge/main_queue.hpp"

namespace talvera::gtk {

class GtkTaskRunner final : public bridge::TaskRunner {
 public:
  GtkTaskRunner();
  ~GtkTaskRunner() override;
  GtkTaskRunner(const GtkTaskRunner&) = delete;
  GtkTaskRunner& operator=(const GtkTaskRunner&) = delete;

  void postToMain(std::function<void()> task) override;
  // On the main thread, after the bridge has shut down: queued tasks are dropped, later posts
  // are ignored and the pending idle source is removed.
  void discardPending();

 private:
  bridge::MainQueue queue_;
};

}  // namespace talvera::gtk
