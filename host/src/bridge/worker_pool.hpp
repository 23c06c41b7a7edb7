#pragma once
// A few worker threads for the bridge's service calls. Threads start on demand up to a fixed
// number; calls wait in a bounded queue. stop() asks running work to end through its stop
// token, drops the work still queued and joins every thread, so nothing runs after it returns.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace talvera::bridge {

class WorkerPool {
 public:
  using Work = std::function<void(std::stop_token)>;
  // Starts one thread running `body`; throws std::system_error when the system has none to give.
  using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

  enum class Refusal {
    Busy,      // the queue is full
    NoThread,  // no worker runs and none could be started
    Stopped,   // stop() was called
  };

  WorkerPool(std::size_t maxThreads, std::size_t maxQueued, ThreadStarter startThread = startStdThread);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `work`; nothing when accepted, else why not (the work is then dropped).
  std::optional<Refusal> submit(Work work);
  void stop();

  static std::thread startStdThread(std::function<void()> body) { return std::thread(std::move(body)); }

 private:
  void runWorker();

  const std::size_t maxThreads_;
  const std::size_t maxQueued_;
  ThreadStarter startThread_;
  std::stop_source stopSource_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Work> queue_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace talvera::bridge
