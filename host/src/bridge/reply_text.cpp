#include "bridge/reply_text.hpp"

#include "common/utf8_text.hpp"

namespace talvera::bridge {

std::string replyJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string replyErrorText(std::string_view message) { return replaceInvalidUtf8(message); }

std::string replyErrorJson(const Error& error) {
  return replyJson(Json{{"cause", std::string(causeName(error.cause))}, {"message", replyErrorText(error.message)}});
}

}  // namespace talvera::bridge
