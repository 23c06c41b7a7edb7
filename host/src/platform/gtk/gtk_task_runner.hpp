#pragma once
// Background work on worker threads; main-thread tasks through one GLib idle source, in order.
#include "bridge/bridge.hpp"
#include "bridge/main_queue.hpp"

namespace talvera::gtk {

class GtkTaskRunner final : public bridge::TaskRunner {
 public:
  GtkTaskRunner();
  void runInBackground(std::function<void()> work) override;
  void postToMain(std::function<void()> task) override;

 private:
  bridge::MainQueue queue_;
};

}  // namespace talvera::gtk
