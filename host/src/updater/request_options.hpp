#pragma once
// What the page may add to an update request, and the request built from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/https_get.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

struct RequestOptions {
  std::vector<Header> headers;
  std::optional<long> timeoutMilliseconds;
  std::optional<std::string> proxy;
};

// The page's headers plus an Accept header with `accept` when the page gave none, and this
// program's User-Agent in place of any the page gave; with the settings' TLS and limits.
HttpsRequest buildRequest(const UpdaterSettings& settings, std::string url, const RequestOptions& options,
                          std::string_view accept, std::uint64_t maxBodyBytes);

}  // namespace talvera::updater
