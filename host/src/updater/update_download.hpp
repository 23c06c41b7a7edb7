#pragma once
// Downloads the installer of an update, reports progress, and checks its signature.
#include <functional>

#include <nlohmann/json.hpp>

#include "common/result.hpp"
#include "updater/request_options.hpp"
#include "updater/update.hpp"
#include "updater/updater_settings.hpp"

namespace talvera::updater {

// Receives the progress messages "Started", "Progress" and "Finished", in order.
using ProgressSink = std::function<void(nlohmann::json)>;

Result<VerifiedDownload> downloadUpdate(const UpdaterSettings& settings, const Update& update,
                                        const RequestOptions& options, const ProgressSink& progress);

}  // namespace talvera::updater
