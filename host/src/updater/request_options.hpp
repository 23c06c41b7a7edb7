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

// Whether the page's own Accept header stands (the manifest) or gives way to ours (the installer).
enum class AcceptRule { UnlessPageGaveOne, Always };

// The page's headers plus an Accept header with `accept` (by `rule`), and this program's
// User-Agent in place of any the page gave; with the settings' TLS and limits.
HttpsRequest buildRequest(const UpdaterSettings& settings, std::string url, const RequestOptions& options,
                          std::string_view accept, AcceptRule rule, std::uint64_t maxBodyBytes);

}  // namespace talvera::updater
