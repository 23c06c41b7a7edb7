#pragma once
// The application's fixed configuration, built once at start and read-only afterwards.
#include <string>

#include "bridge/permissions.hpp"

namespace talvera::app {

struct AppConfig {
  std::string productName = "Talvera";
  std::string version;
  std::string identifier = "fr.solvik.talvera";
  std::string packageName = "talvera";
  std::string authors = "SOLVIK";
  std::string description = "Talvera — validation des antécédents d'assurance";
};

struct WindowDescription {
  std::string label = "main";
  std::string title = "Talvera";
  std::string page = "index.html";
  // The window's class and application id: the name of the desktop entry, so that the launcher
  // groups the window under it.
  std::string applicationId = "fr.solvik.talvera";
  // The page asset drawn as the window's icon.
  std::string icon = "favicon.ico";
  int width = 1500;
  int height = 940;
  int minWidth = 1050;
  int minHeight = 700;
  // Opaque background shown until the page has painted.
  int backgroundRed = 17;
  int backgroundGreen = 22;
  int backgroundBlue = 30;
};

// Origin of the compiled-in page and the name the command bridge is reached under.
inline constexpr const char* kAssetScheme = "talvera";
inline constexpr const char* kAssetOrigin = "talvera://localhost";
inline constexpr const char* kBridgeOrigin = "ipc://localhost";

AppConfig appConfig();
WindowDescription mainWindow();

// The security policy served with every page document, before script hashes are added.
std::string configuredPolicy();

// The operations the page of the main window may call.
bridge::Permissions pagePermissions();

}  // namespace talvera::app
