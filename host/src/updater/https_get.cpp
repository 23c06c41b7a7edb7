#include "updater/https_get.hpp"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace talvera::updater {
namespace {

struct EasyCloser {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCloser {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
  CURL* easy = nullptr;
  const BodyListener* listener = nullptr;
  std::uint64_t maxBodyBytes = 0;
  bool statusChecked = false;
  bool tooLarge = false;
  std::uint64_t received = 0;
  std::optional<Error> consumeFailure;
  HttpsResponse response;
};

void startCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The response's Content-Length; nothing when absent or unreadable.
std::optional<std::uint64_t> contentLength(CURL* easy) {
  curl_off_t length = -1;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt;
}

// Called once the first body bytes of the final response arrive: records the status and, for a
// success, announces the body with its Content-Length. False stops the transfer.
bool beginBody(Transfer& transfer) {
  transfer.statusChecked = true;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.response.status);
  if (!isSuccessStatus(transfer.response.status)) return false;
  const auto length = contentLength(transfer.easy);
  // Room for the announced body up front (within the limit), so collecting it does not reallocate.
  if (length && *length <= transfer.maxBodyBytes && !transfer.listener->consume) {
    transfer.response.body.reserve(*length);
  }
  if (transfer.listener->started) transfer.listener->started(length);
  return true;
}

// Called by libcurl about once a second and on every chunk; a non-zero answer aborts the transfer.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const HttpsRequest*>(user)->stop.stop_requested() ? 1 : 0;
}

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (!transfer.statusChecked && !beginBody(transfer)) return 0;
  if (transfer.received + length > transfer.maxBodyBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.received += length;
  if (transfer.listener->consume) {
    auto consumed = transfer.listener->consume({reinterpret_cast<const std::uint8_t*>(data), length});
    if (!consumed) {
      transfer.consumeFailure = consumed.failure();
      return 0;
    }
  } else {
    transfer.response.body.insert(transfer.response.body.end(), data, data + length);
  }
  if (transfer.listener->chunk) transfer.listener->chunk(length);
  return length;
}

void applyOptions(CURL* easy, const HttpsRequest& request, curl_slist* headers, char* errorText) {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  // https only, on the first request and on every redirect hop.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, request.minimumBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request.slowSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.deadlineMilliseconds);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkStop);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<HttpsRequest*>(&request));
  if (request.proxy) curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy->c_str());
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

std::string sizeLimitText(std::uint64_t maxBodyBytes) {
  return "the response is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

}  // namespace

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

Result<HttpsResponse> httpsGet(const HttpsRequest& request, const BodyListener& listener) {
  startCurlOnce();
  std::unique_ptr<CURL, EasyCloser> easy(curl_easy_init());
  if (!easy) return fail("the HTTP client could not start");

  std::unique_ptr<curl_slist, ListCloser> headers;
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    curl_slist* extended = curl_slist_append(headers.get(), line.c_str());
    if (extended == nullptr) return fail("the HTTP client ran out of memory");
    headers.release();
    headers.reset(extended);
  }

  char errorText[CURL_ERROR_SIZE] = {};
  Transfer transfer;
  transfer.easy = easy.get();
  transfer.listener = &listener;
  transfer.maxBodyBytes = request.maxBodyBytes;
  applyOptions(easy.get(), request, headers.get(), errorText);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, receiveBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &transfer);

  if (request.stop.stop_requested()) return fail(ErrorCause::Cancelled, kCancelledText);
  const CURLcode code = curl_easy_perform(easy.get());
  if (code == CURLE_ABORTED_BY_CALLBACK) return fail(ErrorCause::Cancelled, kCancelledText);
  if (transfer.consumeFailure) return *transfer.consumeFailure;
  if (!transfer.statusChecked) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &transfer.response.status);
  // libcurl refuses a scheme other than https, on the first request or on a redirect hop.
  if (code == CURLE_UNSUPPORTED_PROTOCOL) return fail(ErrorCause::InsecureAddress, kInsecureText);
  // libcurl compares any response's Content-Length with the limit, but only a successful body
  // counts: an error page that announces a large body is still just its status.
  const bool success = isSuccessStatus(transfer.response.status);
  if (transfer.tooLarge || (code == CURLE_FILESIZE_EXCEEDED && success)) {
    return fail(ErrorCause::TooLarge, sizeLimitText(request.maxBodyBytes));
  }
  const bool stoppedOnStatus = (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) && !success &&
                               transfer.response.status != 0;
  if (code != CURLE_OK && !stoppedOnStatus) {
    return fail(errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
  }
  // An empty successful body never reached the write callback; announce it all the same.
  if (success && !transfer.statusChecked && listener.started) listener.started(contentLength(easy.get()));
  return std::move(transfer.response);
}

}  // namespace talvera::updater
