#pragma once
// Tasks posted from any thread and run on the main thread in the order they were posted.
// The platform supplies how a drain gets scheduled on its event loop.
#include <deque>
#include <functional>
#include <mutex>

namespace talvera::bridge {

class MainQueue {
 public:
  // scheduleDrain: called from the posting thread when the queue needs a drain on the main thread.
  explicit MainQueue(std::function<void()> scheduleDrain) : scheduleDrain_(std::move(scheduleDrain)) {}

  void post(std::function<void()> task);
  // Runs every queued task, oldest first, including tasks posted while draining.
  void drain();
  // Drops the queued tasks; later posts are dropped too and schedule nothing.
  void close();

 private:
  std::function<void()> scheduleDrain_;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool drainScheduled_ = false;
  bool closed_ = false;
};

}  // namespace talvera::bridge
