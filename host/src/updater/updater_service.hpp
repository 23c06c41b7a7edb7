#pragma once
// The "updater" bridge service: check, download, install and download_and_install.
#include <mutex>

#include "bridge/service.hpp"
#include "updater/shared_runs.hpp"
#include "updater/update.hpp"
#include "updater/update_install.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

class UpdaterService : public bridge::Service {
 public:
  UpdaterService(UpdaterSettings settings, InstallerLauncher launcher);

  Result<bridge::Json> call(std::string_view operation, bridge::CallContext& context) override;

 private:
  Result<bridge::Json> check(bridge::CallContext& context);
  Result<bridge::Json> download(bridge::CallContext& context);
  Result<bridge::Json> install(bridge::CallContext& context);
  Result<bridge::Json> downloadAndInstall(bridge::CallContext& context);

  Result<std::shared_ptr<VerifiedDownload>> fetchVerified(bridge::CallContext& context, const Update& update);
  Result<bridge::Json> installHeld(bridge::CallContext& context, const Update& update, const VerifiedDownload& bytes);

  UpdaterSettings settings_;
  InstallerLauncher launcher_;
  // Identical checks running at once (same arguments) make one request; nullptr is "no update".
  SharedRuns<Result<std::shared_ptr<Update>>> checks_;
  // One installation at a time, and none after an installer has started: two calls racing with
  // the same (or different) bytes must not start two installers.
  std::mutex installMutex_;
  bool installerStarted_ = false;
};

}  // namespace talvera::updater
