/*
 * Turns a verified download into a running installer, then ends the process. installUpdate checks
 * that download and update match, placeInstaller reads the first bytes to choose between linking
 * the file and unpacking an archive, and commandFor builds the command that the launcher starts.
 * The folder is marked as kept only after a successful start, and before the exit. A failure up to
 * that point leaves the downloaded file in place for another attempt.
 */
#include "updater/update_install.hpp"

#include <array>
#include <cstdlib>
#include <fstream>

#include "updater/installer_file.hpp"
#include "updater/installer_payload.hpp"
#include "updater/system_open.hpp"

namespace talvera::updater {
namespace {

InstallerCommand commandFor(InstallerKind kind, const std::filesystem::path& file, const Update& update,
                            bool relaunch) {
  InstallerOptions options;
  options.mode = update.installMode;
  options.extraArguments = update.installerArguments;
  options.relaunch = relaunch;
  options.programArguments = update.programArguments;
  // getenv returns null when the variable is unset, and a string must not be assigned from null;
  // systemRoot then keeps its default.
  if (const char* systemRoot = std::getenv("SYSTEMROOT")) options.systemRoot = systemRoot;
  return kind == InstallerKind::MsiPackage ? msiInstallerCommand(file.string(), options)
                                           : executableInstallerCommand(file.string(), options);
}

Result<DownloadKind> kindOfFile(const std::filesystem::path& file) {
  std::array<char, kDownloadKindBytes> first{};
  std::ifstream in(file, std::ios::binary);
  in.read(first.data(), first.size());
  // A file shorter than the buffer sets the eof and fail bits but not bad, so it is no error here:
  // gcount below tells how many bytes downloadKindOf may look at.
  if (in.bad() || !in.is_open()) return fail("could not read the download " + file.string());
  const auto count = static_cast<std::size_t>(in.gcount());
  return downloadKindOf({reinterpret_cast<const std::uint8_t*>(first.data()), count});
}

// The installer beside the download in its folder: the download itself under the installer's
// name (a second link, no copy), or the entry taken out of the zip archive.
struct Installer {
  // For a zip archive, the kind of the entry inside it.
  InstallerKind kind;
  std::filesystem::path file;
};

Result<Installer> placeInstaller(const UpdaterSettings& settings, const Update& update,
                                 const VerifiedDownload& download) {
  const auto kind = kindOfFile(download.file);
  if (!kind) return kind.failure();
  const auto& version = update.manifest.version.text();
  const auto& folder = download.folder->path();
  if (!kind.value().zipArchive) {
    const auto file = folder / installerFileName(settings.productName, version, kind.value().installer);
    std::error_code error;
    std::filesystem::create_hard_link(download.file, file, error);
    if (error) {
      return fail("could not create the installer file " + file.string() + ": " + error.message());
    }
    return Installer{kind.value().installer, file};
  }
  // The entry's kind is known once it is found: written under a neutral name, then renamed.
  auto entry = ExclusiveFile::create(folder / (settings.productName + "-" + version + "-entry"));
  if (!entry) return entry.failure();
  const auto entryKind =
      extractInstallerEntry(download.file, settings.limits.maxDownloadBytes,
                            [&](std::span<const std::uint8_t> piece) { return entry.value().write(piece); });
  // finish() runs only after a complete extraction; an extraction failure is carried in `written`
  // instead, so one branch below cleans up after both.
  Status written = entryKind ? entry.value().finish() : Status(entryKind.failure());
  // Executable only fills the argument when extraction failed; the rename is then skipped and this
  // name goes unused.
  const auto file = folder / installerFileName(settings.productName, version,
                                               entryKind ? entryKind.value() : InstallerKind::Executable);
  std::error_code error;
  if (written) std::filesystem::rename(entry.value().path(), file, error);
  if (!written || error) {
    // This call overwrites `error`, so the return below chooses its message by `written` alone.
    std::filesystem::remove(entry.value().path(), error);
    return written ? fail("could not create the installer file " + file.string())
                   : written.failure();
  }
  return Installer{entryKind.value(), file};
}

}  // namespace

InstallerLauncher systemInstallerLauncher(const UpdaterSettings& settings) {
  // The opener is captured by value, so the launcher may outlive the settings it was made from.
  return {[opener = settings.linuxOpener](const InstallerCommand& command) { return openWithSystem(command, opener); },
          [](int status) { std::_Exit(status); }};
}

Status installUpdate(const UpdaterSettings& settings, const Update& update, const VerifiedDownload& download,
                     bool relaunch, const InstallerLauncher& launcher) {
  if (!belongsTo(download, update)) {
    return fail(ErrorCause::SignedRelease,
                "the downloaded installer was verified for another update and is not installed under this one");
  }
  const auto installer = placeInstaller(settings, update, download);
  if (!installer) return installer.failure();

  const auto started = launcher.start(commandFor(installer.value().kind, installer.value().file, update, relaunch));
  if (!started) {
    // Nothing will use the installer: only the verified download stays, for another attempt.
    std::error_code ignored;
    // create_hard_link fails on a name that exists, so a leftover link would block the next
    // attempt.
    std::filesystem::remove(installer.value().file, ignored);
    return started.failure();
  }
  // The installer runs from the folder: it outlives this process.
  download.folder->keep();
  // With the system launcher nothing after this call runs. When exitProcess returns, keep() above
  // is what saves the folder from deletion once its holders let go.
  launcher.exitProcess(0);
  return Done{};
}

}  // namespace talvera::updater
