#pragma once
// What the page may add to an update request, and the request built from it.
#include <cstdint>
#include <optional>
#include <stop_token>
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
  std::stop_token stop;  // the host's, not the page's: set when the program is closing
};

// What one kind of response may cost: the manifest's limits or the installer's.
struct BodyLimits {
  long deadlineSeconds = 0;
  std::uint64_t maxBytes = 0;
};

inline BodyLimits manifestLimits(const NetworkLimits& limits) {
  return {limits.manifestDeadlineSeconds, limits.maxManifestBytes};
}
inline BodyLimits downloadLimits(const NetworkLimits& limits) {
  return {limits.downloadDeadlineSeconds, limits.maxDownloadBytes};
}

// Whether the page's own Accept header stands (the manifest) or gives way to ours (the installer).
enum class AcceptRule { UnlessPageGaveOne, Always };

// The page's headers plus an Accept header with `accept` (by `rule`), and this program's
// User-Agent in place of any the page gave; with the settings' TLS and rate limit, and the
// deadline and size of `limits`.
HttpsRequest buildRequest(const UpdaterSettings& settings, std::string url, const RequestOptions& options,
                          std::string_view accept, AcceptRule rule, const BodyLimits& limits);

}  // namespace talvera::updater
