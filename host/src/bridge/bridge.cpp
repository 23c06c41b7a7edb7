#include "bridge/bridge.hpp"

#include "bridge/command_name.hpp"

namespace talvera::bridge {

Bridge::Bridge(std::string pageOrigin, Permissions permissions, TaskRunner& runner)
    : pageOrigin_(std::move(pageOrigin)), permissions_(std::move(permissions)), runner_(runner) {}

void Bridge::registerService(const std::string& name, std::shared_ptr<Service> service) {
  services_[name] = std::move(service);
}

std::optional<std::string> Bridge::refusal(const Invocation& invocation) const {
  if (invocation.sourceOrigin != pageOrigin_) {
    return "command " + invocation.command + " refused: the sender is not the application page";
  }
  if (!parseCommandName(invocation.command)) return "unknown command " + invocation.command;
  if (!permissions_.allows(invocation.windowLabel, invocation.command)) {
    return invocation.command + " not allowed for window " + invocation.windowLabel;
  }
  if (!invocation.args.is_object()) return "command " + invocation.command + " expects an argument object";
  return std::nullopt;
}

void Bridge::invoke(Invocation invocation, Reply reply, Channel::Sink deliver) {
  if (const auto refused = refusal(invocation)) {
    reply(fail(*refused));
    return;
  }
  const auto name = parseCommandName(invocation.command);
  const auto found = services_.find(name->service);
  if (found == services_.end()) {
    reply(fail("service " + name->service + " is not available"));
    return;
  }
  // Packets and the reply travel through the same main-thread queue, so the page sees every
  // channel message of a call before the call's reply.
  auto toMain = [this, deliver](ChannelPacket packet) {
    runner_.postToMain([deliver, packet = std::move(packet)]() mutable { deliver(std::move(packet)); });
  };
  runner_.runInBackground([this, service = found->second, operation = name->operation,
                           args = std::move(invocation.args), reply, toMain]() mutable {
    CallContext context(std::move(args), resources_, toMain);
    auto result = service->call(operation, context);
    for (const auto& channel : context.openedChannels()) channel->end();
    runner_.postToMain([reply, result = std::move(result)]() mutable { reply(std::move(result)); });
  });
}

}  // namespace talvera::bridge
