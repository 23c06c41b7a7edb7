/*
 * Resolves a command argument to a channel: its text is parsed to a number, and the call keeps one
 * Channel per number.
 */
#include "bridge/service.hpp"

#include <charconv>

namespace talvera::bridge {

std::optional<std::uint64_t> parseChannelReference(const Json& value) {
  constexpr std::string_view prefix = "__CHANNEL__:";
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (!std::string_view(text).starts_with(prefix) || text.size() == prefix.size()) return std::nullopt;
  std::uint64_t id = 0;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, id);
  // Parsing stops at the first non-digit, so "__CHANNEL__:12x" leaves `end` short of `last`; a
  // number beyond 64 bits sets `error`.
  if (error != std::errc() || end != last) return std::nullopt;
  return id;
}

Channel* CallContext::channel(std::string_view key) {
  const auto arg = args_.find(key);
  if (arg == args_.end()) return nullptr;
  const auto id = parseChannelReference(*arg);
  if (!id) return nullptr;
  // Two keys naming the same id share one Channel, and so one run of indices.
  for (const auto& open : channels_) {
    if (open->id() == *id) return open.get();
  }
  channels_.push_back(std::make_unique<Channel>(*id, channelSink_));
  return channels_.back().get();
}

}  // namespace talvera::bridge
