#pragma once
// Calls that ask for the same thing at the same time share one run of the work: the first
// caller runs it, the others wait for its result. A later call, once the run is over, runs again.
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

namespace talvera::updater {

template <class T>
class SharedRuns {
 public:
  T run(const std::string& key, const std::function<T()>& work) {
    std::unique_lock lock(mutex_);
    if (const auto running = running_.find(key); running != running_.end()) {
      const auto result = running->second;
      lock.unlock();
      return result.get();
    }
    std::promise<T> promise;
    running_.emplace(key, promise.get_future().share());
    lock.unlock();
    try {
      T result = work();
      finish(key);
      promise.set_value(result);
      return result;
    } catch (...) {
      finish(key);
      promise.set_exception(std::current_exception());
      throw;
    }
  }

 private:
  void finish(const std::string& key) {
    std::lock_guard lock(mutex_);
    running_.erase(key);
  }

  std::mutex mutex_;
  std::map<std::string, std::shared_future<T>> running_;
};

}  // namespace talvera::updater
