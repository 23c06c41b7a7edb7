/*
 * Accepts a navigation when its address, less one leading blob: prefix, has the asset origin, or
 * is exactly about:blank.
 */
#include "app/navigation_policy.hpp"

#include "app/app_config.hpp"
#include "bridge/url_origin.hpp"

namespace talvera::app {

bool isAllowedNavigation(std::string_view uri) {
  if (uri == "about:blank") return true;
  constexpr std::string_view blob = "blob:";
  if (uri.starts_with(blob)) uri.remove_prefix(blob.size());
  return bridge::urlOrigin(uri) == kAssetOrigin;
}

}  // namespace talvera::app
