/*
 * Takes a command through the open flag, the refusal checks and the service lookup, then queues it
 * for a worker. The worker runs the service and posts packets and the result to the main thread,
 * where the tasks test the shared flag before calling back. The service map has no lock, so
 * registration and invoke must not overlap.
 */
#include "bridge/bridge.hpp"

#include <exception>

#include "bridge/command_name.hpp"

namespace talvera::bridge {
namespace {

// A service that throws still answers the page: the failure becomes the call's error text.
Result<Json> callService(Service& service, const std::string& command, std::string_view operation,
                         CallContext& context) {
  try {
    return service.call(operation, context);
  } catch (const std::exception& error) {
    return fail(command + " failed: " + error.what());
  } catch (...) {
    // Catches thrown values that do not derive from std::exception.
    return fail(command + " failed: unexpected error");
  }
}

std::string refusalText(WorkerPool::Refusal refusal, const std::string& command) {
  switch (refusal) {
    case WorkerPool::Refusal::Busy: return command + " refused: the host has too many commands waiting";
    case WorkerPool::Refusal::NoThread: return command + " refused: the host could not start a worker thread";
    case WorkerPool::Refusal::Stopped: break;
  }
  return command + " refused: the host is closing";
}

}  // namespace

// The sender is checked first, so a foreign document learns nothing about which commands exist or
// are permitted.
std::optional<std::string> commandRefusal(const Invocation& invocation, std::string_view pageOrigin,
                                          const Permissions& permissions) {
  if (invocation.sourceOrigin != pageOrigin) {
    return "command " + invocation.command + " refused: the sender is not the application page";
  }
  if (!parseCommandName(invocation.command)) return "unknown command " + invocation.command;
  if (!permissions.allows(invocation.windowLabel, invocation.command)) {
    return invocation.command + " not allowed for window " + invocation.windowLabel;
  }
  // The message reader passes on arguments of any JSON type, so a list or null is stopped here.
  if (!invocation.args.is_object()) return "command " + invocation.command + " expects an argument object";
  return std::nullopt;
}

// workers_ is the last member, so it is built after, and destroyed before, the members that
// running calls use.
Bridge::Bridge(std::string pageOrigin, Permissions permissions, TaskRunner& mainThread, BridgeLimits limits)
    : pageOrigin_(std::move(pageOrigin)),
      permissions_(std::move(permissions)),
      mainThread_(mainThread),
      resources_(limits.heldResources),
      workers_(limits.workerThreads, limits.queuedCalls, std::move(limits.startThread)) {}

Bridge::~Bridge() { shutdown(); }

// A second registration under the same name replaces the first; calls already accepted keep their
// own reference to the old service.
void Bridge::registerService(const std::string& name, std::shared_ptr<Service> service) {
  services_[name] = std::move(service);
}

void Bridge::shutdown() {
  // The flag falls before the workers are stopped, so results posted by calls that end during the
  // stop are dropped.
  open_->store(false);
  workers_.stop();
}

void Bridge::invoke(Invocation invocation, Reply reply, Channel::Sink deliver) {
  if (!open_->load()) {
    reply(fail(ErrorCause::HostClosing, refusalText(WorkerPool::Refusal::Stopped, invocation.command)));
    return;
  }
  if (const auto refused = commandRefusal(invocation, pageOrigin_, permissions_)) {
    reply(fail(ErrorCause::Refused, *refused));
    return;
  }
  // commandRefusal has already parsed this name successfully, so the result can be used without a
  // test.
  const auto name = parseCommandName(invocation.command);
  const auto found = services_.find(name->service);
  if (found == services_.end()) {
    reply(fail(ErrorCause::Refused, "service " + name->service + " is not available"));
    return;
  }
  // Packets and the reply travel through the same main-thread queue, so the page sees every
  // channel message of a call before the call's reply. Nothing reaches the page after shutdown.
  auto toMain = [this, open = open_, deliver](ChannelPacket packet) {
    // The task holds the flag itself instead of this, so it can run harmlessly after the bridge is
    // gone.
    mainThread_.postToMain([open, deliver, packet = std::move(packet)]() mutable {
      if (open->load()) deliver(std::move(packet));
    });
  };
  // args is moved, but command and reply are copied because the refusal branch below still needs
  // them.
  const auto refusal = workers_.submit([this, service = found->second, command = invocation.command,
                                        operation = name->operation, args = std::move(invocation.args), reply,
                                        toMain](std::stop_token stop) mutable {
    CallContext context(std::move(args), resources_, toMain, stop);
    auto result = callService(*service, command, operation, context);
    // Channels end before the reply is posted, so whatever ending them sends stays ahead of it.
    for (const auto& channel : context.openedChannels()) channel->end();
    mainThread_.postToMain([open = open_, reply, result = std::move(result)]() mutable {
      if (open->load()) reply(std::move(result));
    });
  });
  if (refusal) {
    const auto cause = *refusal == WorkerPool::Refusal::Stopped ? ErrorCause::HostClosing : ErrorCause::HostBusy;
    reply(fail(cause, refusalText(*refusal, invocation.command)));
  }
}

}  // namespace talvera::bridge
