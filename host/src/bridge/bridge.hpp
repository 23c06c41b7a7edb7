#pragma once
// Dispatch of page commands: origin and permission checks, then the service call on the
// bridge's own worker threads, then the reply and channel packets posted back to the main
// thread in order. shutdown() cancels and joins every running call before the window goes.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bridge/permissions.hpp"
#include "bridge/resource_table.hpp"
#include "bridge/service.hpp"
#include "bridge/worker_pool.hpp"

namespace talvera::bridge {

// The platform's main loop: tasks posted from any thread run on the main thread, in order.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void postToMain(std::function<void()> task) = 0;
};

struct BridgeLimits {
  std::size_t workerThreads = 4;
  std::size_t queuedCalls = 16;  // calls waiting for a worker; more are refused at once
  std::size_t heldResources = ResourceTable::kDefaultCapacity;
  WorkerPool::ThreadStarter startThread = WorkerPool::startStdThread;
};

struct Invocation {
  std::string windowLabel;   // the window whose page sent the command
  std::string sourceOrigin;  // origin of the document that sent it
  std::string command;       // "plugin:<service>|<operation>"
  Json args = Json::object();
};

// Why an invocation is refused before any service runs; nothing when it may run.
std::optional<std::string> commandRefusal(const Invocation& invocation, std::string_view pageOrigin,
                                          const Permissions& permissions);

class Bridge {
 public:
  using Reply = std::function<void(Result<Json>)>;

  Bridge(std::string pageOrigin, Permissions permissions, TaskRunner& mainThread, BridgeLimits limits = {});
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  void registerService(const std::string& name, std::shared_ptr<Service> service);
  ResourceTable& resources() { return resources_; }

  // Refusals are answered at once; accepted calls run on a worker. `reply` and `deliver` are
  // always called on the main thread, never after shutdown().
  void invoke(Invocation invocation, Reply reply, Channel::Sink deliver);

  // On the main thread: asks running calls to stop (their transfers are cancelled), drops the
  // waiting ones and joins the workers. Later commands are refused.
  void shutdown();

 private:
  std::string pageOrigin_;
  Permissions permissions_;
  TaskRunner& mainThread_;
  ResourceTable resources_;
  std::map<std::string, std::shared_ptr<Service>, std::less<>> services_;
  // Read on the main thread by every posted task: false once shut down.
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
  WorkerPool workers_;
};

}  // namespace talvera::bridge
