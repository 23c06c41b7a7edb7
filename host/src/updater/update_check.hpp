#pragma once
// The update check: ask each endpoint for the manifest, compare versions, pick the installer.
#include <optional>
#include <string>

#include "common/result.hpp"
#include "updater/request_options.hpp"
#include "updater/update.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

struct CheckOptions {
  RequestOptions request;
  std::optional<std::string> target;  // the page's explicit platform key
  bool allowDowngrades = false;       // any different version counts as an update
};

// Nothing when there is no newer release (or an endpoint answered 204).
Result<std::optional<Update>> checkForUpdate(const UpdaterSettings& settings, const CheckOptions& options);

}  // namespace talvera::updater
