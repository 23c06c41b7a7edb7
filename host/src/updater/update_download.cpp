#include "updater/update_download.hpp"

#include <algorithm>
#include <vector>

#include "updater/installer_file.hpp"
#include "updater/installer_payload.hpp"
#include "updater/minisign.hpp"
#include "updater/signed_release.hpp"

namespace talvera::updater {
namespace {

// The name the download has in its folder until it is installed.
std::string downloadFileName(const UpdaterSettings& settings, const Update& update) {
  return settings.productName + "-" + update.manifest.version.text() + "-download";
}

// The publisher's signature over the file's digest, then what the publisher said of the file:
// that must be this update, or an older or foreign installer could pass for it.
Status checkSignature(const UpdaterSettings& settings, const Update& update, const MinisignDigest& digest,
                      std::span<const std::uint8_t> firstBytes) {
  const auto publicKey = parseMinisignPublicKey(settings.publicKey);
  if (!publicKey) return publicKey.failure();
  const auto trustedComment = verifyMinisignDigest(publicKey.value(), digest, update.installer.signature);
  if (!trustedComment) return trustedComment.failure();
  const auto release = readSignedRelease(trustedComment.value());
  if (!release) return release.failure();
  const auto extension = downloadExtension(firstBytes);
  if (!extension) return extension.failure();
  return checkSignedRelease(release.value(), update, settings.productName, extension.value());
}

}  // namespace

Result<VerifiedDownload> downloadUpdate(const UpdaterSettings& settings, const Update& update,
                                        const RequestOptions& options, const ProgressSink& progress) {
  // Any failure below lets the folder go, and the folder takes the partial file with it.
  auto folder = makeUpdateFolder(settings, update.manifest.version.text());
  if (!folder) return folder.failure();
  auto file = ExclusiveFile::create(folder.value()->path() / downloadFileName(settings, update));
  if (!file) return file.failure();

  auto request = buildRequest(settings, update.installer.url, options, "application/octet-stream",
                              AcceptRule::Always, downloadLimits(settings.limits));
  MinisignHasher hasher;
  // What the download is, for the signed name's extension.
  std::vector<std::uint8_t> firstBytes;
  BodyListener listener;
  listener.started = [&](std::optional<std::uint64_t> length) {
    progress({{"event", "Started"},
              {"data", {{"contentLength", length ? nlohmann::json(*length) : nlohmann::json(nullptr)}}}});
  };
  listener.chunk = [&](std::size_t length) {
    progress({{"event", "Progress"}, {"data", {{"chunkLength", length}}}});
  };
  // Each chunk goes to the file as it arrives: memory stays small whatever the size.
  listener.consume = [&](std::span<const std::uint8_t> chunk) {
    hasher.add(chunk);
    const auto wanted = std::min(chunk.size(), kDownloadKindBytes - firstBytes.size());
    firstBytes.insert(firstBytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(wanted));
    return file.value().write(chunk);
  };
  const auto response = httpsGet(request, listener);
  if (!response && response.cause() == ErrorCause::InsecureAddress) {
    return fail(ErrorCause::InsecureAddress, "The update download address must use a secure protocol like `https`.");
  }
  if (!response) return response.failure();
  if (!isSuccessStatus(response.value().status)) {
    return fail("Download request failed with status: " + std::to_string(response.value().status));
  }
  progress({{"event", "Finished"}});

  const auto written = file.value().finish();
  if (!written) return fail(written.error());
  const auto signature = checkSignature(settings, update, hasher.finish(), firstBytes);
  if (!signature) return signature.failure();
  return VerifiedDownload{std::move(folder).value(), file.value().path(), update.installer.signature,
                          update.manifest.version.text()};
}

}  // namespace talvera::updater
