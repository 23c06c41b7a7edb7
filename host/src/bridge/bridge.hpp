#pragma once
// Dispatch of page commands: origin and permission checks, then the service call off the main
// thread, then the reply and channel packets posted back to the main thread in order.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bridge/permissions.hpp"
#include "bridge/resource_table.hpp"
#include "bridge/service.hpp"

namespace talvera::bridge {

// Where work runs: the platform runs background work on a worker thread and main-thread tasks
// from its event loop, in the order they were posted.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void runInBackground(std::function<void()> work) = 0;
  virtual void postToMain(std::function<void()> task) = 0;
};

struct Invocation {
  std::string windowLabel;   // the window whose page sent the command
  std::string sourceOrigin;  // origin of the document that sent it
  std::string command;       // "plugin:<service>|<operation>"
  Json args = Json::object();
};

class Bridge {
 public:
  using Reply = std::function<void(Result<Json>)>;

  Bridge(std::string pageOrigin, Permissions permissions, TaskRunner& runner);

  void registerService(const std::string& name, std::shared_ptr<Service> service);
  ResourceTable& resources() { return resources_; }

  // Refusals are answered at once; accepted calls run in the background. `reply` and
  // `deliver` are always called on the main thread.
  void invoke(Invocation invocation, Reply reply, Channel::Sink deliver);

 private:
  std::optional<std::string> refusal(const Invocation& invocation) const;

  std::string pageOrigin_;
  Permissions permissions_;
  TaskRunner& runner_;
  ResourceTable resources_;
  std::map<std::string, std::shared_ptr<Service>, std::less<>> services_;
};

}  // namespace talvera::bridge
