#pragma once
// Reading the page's command arguments. Missing optional arguments take their defaults; a value
// of the wrong type fails with a text that names the argument.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/result.hpp"
#include "updater/request_options.hpp"

namespace talvera::updater {

// "headers" (a list of [name, value] pairs or an object of names), "timeout" (milliseconds) and "proxy".
Result<RequestOptions> readRequestOptions(const nlohmann::json& args);

Result<std::optional<std::string>> readOptionalText(const nlohmann::json& args, const char* key);
Result<std::optional<bool>> readOptionalFlag(const nlohmann::json& args, const char* key);

}  // namespace talvera::updater
