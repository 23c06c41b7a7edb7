#include "updater/update_download.hpp"

#include "updater/minisign.hpp"
#include "updater/signed_release.hpp"

namespace talvera::updater {

Result<VerifiedDownload> downloadUpdate(const UpdaterSettings& settings, const Update& update,
                                        const RequestOptions& options, const ProgressSink& progress) {
  auto request = buildRequest(settings, update.installer.url, options, "application/octet-stream",
                              AcceptRule::Always, downloadLimits(settings.limits));
  BodyListener listener;
  listener.started = [&](std::optional<std::uint64_t> length) {
    progress({{"event", "Started"},
              {"data", {{"contentLength", length ? nlohmann::json(*length) : nlohmann::json(nullptr)}}}});
  };
  listener.chunk = [&](std::size_t length) {
    progress({{"event", "Progress"}, {"data", {{"chunkLength", length}}}});
  };
  auto response = httpsGet(request, listener);
  if (!response && response.cause() == ErrorCause::InsecureAddress) {
    return fail(ErrorCause::InsecureAddress, "The update download address must use a secure protocol like `https`.");
  }
  if (!response) return response.failure();
  if (!isSuccessStatus(response.value().status)) {
    return fail("Download request failed with status: " + std::to_string(response.value().status));
  }
  progress({{"event", "Finished"}});

  const auto publicKey = parseMinisignPublicKey(settings.publicKey);
  if (!publicKey) return publicKey.failure();
  const auto& bytes = response.value().body;
  const auto trustedComment = verifyMinisign(publicKey.value(), bytes, update.installer.signature);
  if (!trustedComment) return trustedComment.failure();
  // The signature covers the bytes and what the publisher said of them; the latter must be
  // this update, or an older or foreign installer could pass for it.
  const auto release = readSignedRelease(trustedComment.value());
  if (!release) return release.failure();
  const auto matches = checkSignedRelease(release.value(), update, settings.productName);
  if (!matches) return matches.failure();
  return VerifiedDownload{std::move(response).value().body, update.installer.signature,
                          update.manifest.version.text()};
}

}  // namespace talvera::updater
