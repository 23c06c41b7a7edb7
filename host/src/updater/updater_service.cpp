/*
 * Answers the page's updater calls by operation name and links one call to the next through
 * resource ids. check registers the update it found; the other operations look it up again by that
 * id. download registers the verified file for a later install, while downloadAndInstall passes it
 * straight on without an id. Both install routes meet in installHeld, which shares one mutex and
 * one flag between them. A null answer means "no update" from check, but success from an
 * installation.
 */
#include "updater/updater_service.hpp"

#include "bridge/resource_id.hpp"
#include "updater/command_arguments.hpp"
#include "updater/update_check.hpp"
#include "updater/update_download.hpp"

namespace talvera::updater {
namespace {

using bridge::CallContext;
using bridge::Json;

// `what` only names the object in the message, as in "the update 7 is not held by the host". The
// shared pointer returned keeps the object alive for the rest of the call, even if its id is
// released meanwhile.
template <class T>
Result<std::shared_ptr<T>> heldResource(CallContext& context, const char* key, const char* what) {
  const auto rid = bridge::readResourceId(context.args(), key);
  if (!rid) return rid.failure();
  auto object = context.resources().get<T>(rid.value());
  if (!object) {
    return fail(std::string(what) + " " + std::to_string(rid.value()) + " is not held by the host");
  }
  return object;
}

// Holds `object` for the page and answers with its resource id.
template <class T>
Result<bridge::ResourceId> hold(CallContext& context, std::shared_ptr<T> object) {
  const auto rid = context.resources().add<T>(std::move(object));
  if (!rid) return fail(bridge::resourcesFullText(context.resources()));
  return *rid;
}

}  // namespace

UpdaterService::UpdaterService(UpdaterSettings settings, InstallerLauncher launcher)
    : settings_(std::move(settings)), launcher_(std::move(launcher)) {}

Result<Json> UpdaterService::call(std::string_view operation, CallContext& context) {
  if (operation == "check") return check(context);
  if (operation == "download") return download(context);
  if (operation == "install") return install(context);
  if (operation == "download_and_install") return downloadAndInstall(context);
  return fail("the updater has no operation " + std::string(operation));
}

Result<Json> UpdaterService::check(CallContext& context) {
  // Updates are off in this build: nothing newer exists, and no request leaves the machine.
  if (settings_.updatesOff) return Json(nullptr);
  CheckOptions options;
  auto request = readRequestOptions(context.args());
  if (!request) return request.failure();
  options.request = std::move(request).value();
  auto target = readOptionalText(context.args(), "target");
  if (!target) return target.failure();
  options.target = std::move(target).value();
  const auto allowDowngrades = readOptionalFlag(context.args(), "allowDowngrades");
  if (!allowDowngrades) return allowDowngrades.failure();
  options.allowDowngrades = allowDowngrades.value().value_or(false);
  // Set after `options.request` was assigned: that assignment replaces the whole struct and would
  // drop the token.
  options.request.stop = context.stopToken();

  // The arguments are the whole question: the same text asks the same thing.
  const auto found = checks_.run(context.args().dump(), [&]() -> Result<std::shared_ptr<Update>> {
    auto checked = checkForUpdate(settings_, options);
    if (!checked) return checked.failure();
    // A null pointer inside a successful result means "no update", which keeps it apart from a
    // check that failed.
    if (!checked.value()) return std::shared_ptr<Update>();
    return std::make_shared<Update>(std::move(*checked.value()));
  });
  if (!found) return found.failure();
  if (!found.value()) return Json(nullptr);
  // Calls that shared one run hold the same Update, but each registers it here and answers with an
  // id from its own context.
  const auto rid = hold(context, found.value());
  if (!rid) return rid.failure();
  return updateFoundRecord(*found.value(), rid.value());
}

Result<std::shared_ptr<VerifiedDownload>> UpdaterService::fetchVerified(CallContext& context,
                                                                             const Update& update) {
  // Looked up first, so a call without a channel fails before anything is downloaded.
  auto* channel = context.channel("onEvent");
  if (channel == nullptr) return fail(ErrorCause::BadArgument, "invalid argument `onEvent`: expected a channel");
  auto options = readRequestOptions(context.args());
  if (!options) return options.failure();
  options.value().stop = context.stopToken();
  // The raw channel pointer is enough: downloadUpdate reports progress while it runs and returns
  // before this call's context ends.
  auto verified = downloadUpdate(settings_, update, options.value(), [channel](Json message) {
    channel->send(std::move(message));
  });
  if (!verified) return verified.failure();
  return std::make_shared<VerifiedDownload>(std::move(verified).value());
}

Result<Json> UpdaterService::installHeld(CallContext& context, const Update& update, const VerifiedDownload& bytes) {
  const auto restart = readOptionalFlag(context.args(), "restartAfterInstall");
  if (!restart) return restart.failure();
  // Held during the whole installation: a second call waits here, then sees the flag if the first
  // one started its installer.
  std::lock_guard lock(installMutex_);
  if (installerStarted_) return fail("an update installer has already been started");
  const auto installed =
      installUpdate(settings_, update, bytes, restart.value().value_or(update.relaunchAfterInstall), launcher_);
  if (!installed) return installed.failure();
  // Set only after success, so a failed start can be tried again. This line is reached only when
  // the launcher's exitProcess returns.
  installerStarted_ = true;
  return Json(nullptr);
}

Result<Json> UpdaterService::download(CallContext& context) {
  const auto update = heldResource<Update>(context, "rid", "the update");
  if (!update) return update.failure();
  auto bytes = fetchVerified(context, *update.value());
  if (!bytes) return bytes.failure();
  // After this call the resource table has the only reference, so dropping the id deletes the
  // download's folder unless an installation kept it.
  const auto rid = hold(context, std::move(bytes).value());
  if (!rid) return rid.failure();
  return Json(rid.value());
}

Result<Json> UpdaterService::install(CallContext& context) {
  const auto update = heldResource<Update>(context, "updateRid", "the update");
  if (!update) return update.failure();
  const auto bytes = heldResource<VerifiedDownload>(context, "bytesRid", "the downloaded update");
  if (!bytes) return bytes.failure();
  // The two ids come from the page independently and may not belong together; installUpdate
  // refuses such a pair.
  return installHeld(context, *update.value(), *bytes.value());
}

Result<Json> UpdaterService::downloadAndInstall(CallContext& context) {
  const auto update = heldResource<Update>(context, "rid", "the update");
  if (!update) return update.failure();
  // These bytes get no id: if the installation fails, their folder is deleted on return and
  // another attempt has to download again.
  const auto bytes = fetchVerified(context, *update.value());
  if (!bytes) return bytes.failure();
  return installHeld(context, *update.value(), *bytes.value());
}

}  // namespace talvera::updater
