#include "app/app_config.hpp"

#include <array>
#include <string_view>

#ifndef TALVERA_VERSION
#error "TALVERA_VERSION must be defined by the build"
#endif

namespace talvera::app {

AppConfig appConfig() {
  AppConfig config;
  config.version = TALVERA_VERSION;
  return config;
}

WindowDescription mainWindow() { return WindowDescription{}; }

// worker-src 'self': the page's PDF reader runs its library's worker from the page's own
// compiled-in assets; no blob: or data: worker can start.
std::string configuredPolicy() {
  return std::string(
             "default-src 'self'; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; "
             "script-src 'self' 'unsafe-inline'; worker-src 'self'; font-src 'self'; connect-src 'self' ipc: ") +
         kBridgeOrigin;
}

bridge::Permissions pagePermissions() {
  // Only what the page's own code uses, plus releasing host-held objects. The separate download
  // and install steps are not granted (the page only downloads and installs in one call), nor is
  // ending the process with an exit code; the window cannot be changed from the page.
  static constexpr std::array<std::string_view, 6> granted{
      "plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart",
      "plugin:resources|close", "plugin:fiche|nommer", "plugin:stockage|verifier",
  };
  bridge::Permissions permissions;
  for (const auto command : granted) permissions.grant(mainWindow().label, command);
  return permissions;
}

}  // namespace talvera::app
