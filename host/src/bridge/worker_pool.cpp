#include "bridge/worker_pool.hpp"

#include <exception>
#include <iostream>
#include <system_error>

namespace talvera::bridge {

WorkerPool::WorkerPool(std::size_t maxThreads, std::size_t maxQueued, ThreadStarter startThread)
    : maxThreads_(maxThreads), maxQueued_(maxQueued), startThread_(std::move(startThread)) {}

WorkerPool::~WorkerPool() { stop(); }

std::optional<WorkerPool::Refusal> WorkerPool::submit(Work work) {
  std::lock_guard lock(mutex_);
  if (stopping_) return Refusal::Stopped;
  if (queue_.size() >= maxQueued_) return Refusal::Busy;
  // A new thread only when every running one is busy.
  if (idle_ <= queue_.size() && threads_.size() < maxThreads_) {
    try {
      threads_.push_back(startThread_([this] { runWorker(); }));
    } catch (const std::system_error&) {
      // The threads already running take the work in turn; with none, it cannot run.
      if (threads_.empty()) return Refusal::NoThread;
    }
  }
  queue_.push_back(std::move(work));
  wake_.notify_one();
  return std::nullopt;
}

void WorkerPool::runWorker() {
  const std::stop_token stop = stopSource_.get_token();
  for (;;) {
    Work work;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // The bridge turns every failure of a call into a reply; a throw that still gets here
    // must not end the process, and is logged so it is not lost.
    try {
      work(stop);
    } catch (const std::exception& error) {
      std::cerr << "talvera: [workers] a call ended with an exception: " << error.what() << '\n';
    } catch (...) {
      std::cerr << "talvera: [workers] a call ended with an exception of unknown type\n";
    }
  }
}

void WorkerPool::stop() {
  std::vector<std::thread> threads;
  std::deque<Work> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
    stopSource_.request_stop();
    threads.swap(threads_);
    dropped.swap(queue_);
  }
  wake_.notify_all();
  for (auto& thread : threads) thread.join();
}

}  // namespace talvera::bridge
