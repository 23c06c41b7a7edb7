/*
 * Queues tasks under a lock and runs them unlocked, in order, with at most one drain requested at
 * a time.
 */
#include "bridge/main_queue.hpp"

namespace talvera::bridge {

void MainQueue::post(std::function<void()> task) {
  bool schedule = false;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    tasks_.push_back(std::move(task));
    schedule = !drainScheduled_;
    drainScheduled_ = true;
  }
  if (schedule) scheduleDrain_();
}

void MainQueue::drain() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) {
        drainScheduled_ = false;
        return;
      }
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void MainQueue::close() {
  // Declared before the lock, so dropped tasks are destroyed after the mutex is released.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(tasks_);
}

}  // namespace talvera::bridge
