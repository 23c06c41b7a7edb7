#pragma once
// One HTTPS GET through libcurl: https on every hop, TLS verified, bounded in time and size.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "common/result.hpp"

namespace talvera::updater {

using Header = std::pair<std::string, std::string>;

// How long and how slowly a server may answer. A request ends when it runs slower than the
// minimum rate for the whole slow period, or when its deadline passes; the page's own timeout
// applies instead when it is shorter.
struct NetworkLimits {
  long connectTimeoutSeconds = 30;
  long minimumBytesPerSecond = 1024;
  long slowSeconds = 30;
  long manifestDeadlineSeconds = 2 * 60;
  long downloadDeadlineSeconds = 30 * 60;
  std::uint64_t maxManifestBytes = 1024 * 1024;
  std::uint64_t maxDownloadBytes = 512ull * 1024 * 1024;
};

struct HttpsRequest {
  std::string url;
  std::vector<Header> headers;
  long deadlineMilliseconds = 0;  // the whole request, redirects included
  std::optional<std::string> proxy;
  std::string caFile;  // trusted certificate authorities; empty means the system's store
  long connectTimeoutSeconds = 30;
  long minimumBytesPerSecond = 1024;
  long slowSeconds = 30;
  std::uint64_t maxBodyBytes = 0;
  std::stop_token stop;  // a stop request ends the transfer at its next progress call
};

// Told about the body of a successful (2xx) response: once before the first chunk with the
// Content-Length (nothing when absent), then each chunk's size. An empty body has no chunk and is
// still announced, once, when the response is complete.
// When `consume` is set, each chunk of a successful body goes to it as it arrives and is not
// kept in the response; a failure it returns ends the transfer with that failure.
struct BodyListener {
  std::function<void(std::optional<std::uint64_t>)> started;
  std::function<void(std::size_t)> chunk;
  std::function<Status(std::span<const std::uint8_t>)> consume;
};

struct HttpsResponse {
  long status = 0;
  std::vector<std::uint8_t> body;  // empty unless the status is 2xx and no listener consumed it
};

// Fails only for transport errors (Failed, with libcurl's text, time limits included), a hop
// that is not https (InsecureAddress), a successful body over the size limit (TooLarge), or a
// stop request (Cancelled); a non-2xx status is a response whose body is not read.
Result<HttpsResponse> httpsGet(const HttpsRequest& request, const BodyListener& listener = {});

bool isSuccessStatus(long status);

inline constexpr const char* kCancelledText = "the request was cancelled: the program is closing";
inline constexpr const char* kInsecureText = "the server sent to an address that is not https";

}  // namespace talvera::updater
