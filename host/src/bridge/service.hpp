#pragma once
// What a host service sees of one command call, and the interface every service implements.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/resource_table.hpp"
#include "common/result.hpp"

namespace talvera::bridge {

using Json = nlohmann::json;

// One indexed message of a page channel; `end` marks the last index, after which the page
// releases the channel.
struct ChannelPacket {
  std::uint64_t channelId = 0;
  std::uint64_t index = 0;
  bool end = false;
  Json message;
};

// Sends indexed messages to one page channel. Indices start at 0 and follow the order of send().
class Channel {
 public:
  using Sink = std::function<void(ChannelPacket)>;
  Channel(std::uint64_t id, Sink sink) : id_(id), sink_(std::move(sink)) {}

  std::uint64_t id() const { return id_; }
  void send(Json message) { sink_(ChannelPacket{id_, nextIndex_++, false, std::move(message)}); }
  // Sends the end marker; the bridge calls it when the command is over.
  void end() { sink_(ChannelPacket{id_, nextIndex_++, true, nullptr}); }

 private:
  std::uint64_t id_;
  Sink sink_;
  std::uint64_t nextIndex_ = 0;
};

// One call of "plugin:<service>|<operation>": its arguments, the host-held resources and the
// channels the page passed as "__CHANNEL__:<id>" arguments.
class CallContext {
 public:
  CallContext(Json args, ResourceTable& resources, Channel::Sink channelSink, std::stop_token stop = {})
      : args_(std::move(args)), resources_(resources), channelSink_(std::move(channelSink)), stop_(std::move(stop)) {}

  const Json& args() const { return args_; }
  ResourceTable& resources() { return resources_; }
  // Set when the host is closing: long work (a transfer) ends early.
  const std::stop_token& stopToken() const { return stop_; }

  // The channel named by the argument `key`, or nothing when the argument is missing or not a
  // channel reference. The same key always gives the same channel within one call.
  Channel* channel(std::string_view key);

  // Channels opened during the call, so the bridge can close them when the call ends.
  const std::vector<std::unique_ptr<Channel>>& openedChannels() const { return channels_; }

 private:
  Json args_;
  ResourceTable& resources_;
  Channel::Sink channelSink_;
  std::stop_token stop_;
  std::vector<std::unique_ptr<Channel>> channels_;
};

// Parses "__CHANNEL__:<id>"; nothing for any other value.
std::optional<std::uint64_t> parseChannelReference(const Json& value);

class Service {
 public:
  virtual ~Service() = default;
  // Runs on a worker thread. Answers with a JSON value or fails with the text the page receives.
  virtual Result<Json> call(std::string_view operation, CallContext& context) = 0;
};

}  // namespace talvera::bridge
