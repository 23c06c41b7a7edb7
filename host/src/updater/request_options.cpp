/*
 * Builds an HttpsRequest in one pass: the page's headers are filtered first, then the missing ones
 * are added, then the time and size limits are set. Header names are matched through sameName, so
 * the case in which the page wrote them makes no difference.
 */
#include "updater/request_options.hpp"

#include <algorithm>
#include <cctype>

namespace talvera::updater {
namespace {

// The sizes are compared first because std::equal reads b for the full length of a. The casts are
// needed since std::tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool hasHeader(const std::vector<Header>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const Header& header) { return sameName(header.first, name); });
}

}  // namespace

HttpsRequest buildRequest(const UpdaterSettings& settings, std::string url, const RequestOptions& options,
                          std::string_view accept, AcceptRule rule, const BodyLimits& limits) {
  HttpsRequest request;
  request.url = std::move(url);
  for (const auto& header : options.headers) {
    if (sameName(header.first, "User-Agent")) continue;
    if (rule == AcceptRule::Always && sameName(header.first, "Accept")) continue;
    request.headers.push_back(header);
  }
  // Under AcceptRule::Always the loop has dropped the page's Accept, so ours is added here.
  if (!hasHeader(request.headers, "Accept")) request.headers.emplace_back("Accept", std::string(accept));
  request.headers.emplace_back("User-Agent", settings.userAgent);
  // The deadline, or the page's timeout when that is shorter.
  request.deadlineMilliseconds = limits.deadlineSeconds * 1000;
  // A timeout of zero or less is ignored. With a deadline of 30 seconds, 5000 gives 5000, while
  // 60000 leaves 30000.
  if (options.timeoutMilliseconds && *options.timeoutMilliseconds > 0) {
    request.deadlineMilliseconds = std::min(request.deadlineMilliseconds, *options.timeoutMilliseconds);
  }
  request.proxy = options.proxy;
  request.caFile = settings.caFile;
  request.connectTimeoutSeconds = settings.limits.connectTimeoutSeconds;
  request.minimumBytesPerSecond = settings.limits.minimumBytesPerSecond;
  request.slowSeconds = settings.limits.slowSeconds;
  request.maxBodyBytes = limits.maxBytes;
  request.stop = options.stop;
  return request;
}

}  // namespace talvera::updater
