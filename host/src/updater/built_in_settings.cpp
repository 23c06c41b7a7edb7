#include "updater/build_settings.hpp"
#include "updater/updater_settings.hpp"
#include "updater/url_template.hpp"

namespace talvera::updater {
namespace {

const char* operatingSystem() {
#if defined(_WIN32)
  return "windows";
#elif defined(__APPLE__)
  return "macos";
#else
  // Every target that is neither Windows nor Apple gets this name.
  return "linux";
#endif
}

const char* architecture() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return "i686";
#else
  // An unrecognised processor raises no error here; the settings simply carry this name.
  return "unknown";
#endif
}

}  // namespace

UpdaterSettings builtInUpdaterSettings(std::vector<std::string> programArguments) {
  UpdaterSettings settings;
  const std::string endpoint = build::kEndpoint;
  settings.updatesOff = endpoint.empty() || hasReservedInvalidHost(endpoint);
  if (!settings.updatesOff) settings.endpoints = {endpoint};
  settings.publicKey = build::kPublicKey;
  settings.currentVersion = build::kCurrentVersion;
  settings.os = operatingSystem();
  settings.arch = architecture();
  settings.installerKind = build::kInstallerKind;
  settings.programArguments = std::move(programArguments);
  settings.userAgent = std::string("talvera-updater/") + build::kCurrentVersion;
  settings.caFile = build::kCaFile;
  settings.linuxOpener = build::kLinuxOpener;
  return settings;
}

}  // namespace talvera::updater
