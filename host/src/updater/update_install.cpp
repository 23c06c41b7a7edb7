/*
 * Turns a verified download into a started installer: it checks that the bytes belong to the
 * update, extracts the payload, writes it to a file, builds the command for its kind and gives
 * that to the launcher. Each step returns its failure at once, so the process is ended only after
 * a successful start.
 */
#include "updater/update_install.hpp"

#include <cstdlib>

#include "updater/installer_file.hpp"
#include "updater/installer_payload.hpp"
#include "updater/system_open.hpp"

namespace talvera::updater {
namespace {

// A configured folder is used as it stands. The error_code overload turns a missing system folder
// into a returned failure instead of an exception.
Result<std::filesystem::path> temporaryFolder(const UpdaterSettings& settings) {
  if (!settings.tempFolder.empty()) return settings.tempFolder;
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  if (error) return fail("no temporary folder: " + error.message());
  return folder;
}

InstallerCommand commandFor(const InstallerPayload& payload, const std::filesystem::path& file, const Update& update,
                            bool relaunch) {
  InstallerOptions options;
  options.mode = update.installMode;
  options.extraArguments = update.installerArguments;
  options.relaunch = relaunch;
  options.programArguments = update.programArguments;
  // getenv gives null for an unset variable; the option then keeps its default.
  if (const char* systemRoot = std::getenv("SYSTEMROOT")) options.systemRoot = systemRoot;
  return payload.kind == InstallerKind::MsiPackage ? msiInstallerCommand(file.string(), options)
                                                   : executableInstallerCommand(file.string(), options);
}

}  // namespace

InstallerLauncher systemInstallerLauncher(const UpdaterSettings& settings) {
  // The opener is copied into the lambda, so the launcher can outlive the settings it was built
  // from.
  return {[opener = settings.linuxOpener](const InstallerCommand& command) { return openWithSystem(command, opener); },
          [](int status) { std::_Exit(status); }};
}

Status installUpdate(const UpdaterSettings& settings, const Update& update, const VerifiedDownload& download,
                     bool relaunch, const InstallerLauncher& launcher) {
  // Checked before anything is written, so a mismatched pair leaves no file behind.
  if (!belongsTo(download, update)) {
    return fail(ErrorCause::SignedRelease,
                "the downloaded installer was verified for another update and is not installed under this one");
  }
  const auto payload = readInstallerPayload(download.bytes, settings.limits.maxDownloadBytes);
  if (!payload) return payload.failure();
  const auto folder = temporaryFolder(settings);
  if (!folder) return folder.failure();
  const auto file = writeInstallerFile(folder.value(), settings.productName, update.manifest.version.text(),
                                       payload.value().kind, payload.value().bytes);
  if (!file) return file.failure();

  const auto started = launcher.start(commandFor(payload.value(), file.value(), update, relaunch));
  if (!started) {
    // Nothing will use the folder: leave no installer behind.
    std::error_code ignored;
    // The error_code overload does not throw, so a failed removal cannot hide the start failure
    // returned next.
    std::filesystem::remove_all(file.value().parent_path(), ignored);
    return started.failure();
  }
  launcher.exitProcess(0);
  return Done{};
}

}  // namespace talvera::updater
