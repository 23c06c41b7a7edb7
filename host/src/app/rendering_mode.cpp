/*
 * Turns one environment lookup and one folder listing into the choice between WebKit's default
 * drawing and drawing without compositing.
 */
#include "app/rendering_mode.hpp"

#include <system_error>

namespace talvera::app {
namespace {

bool hasRenderNode(const std::filesystem::path& driFolder) {
  std::error_code error;
  // A missing or unreadable folder sets error instead of throwing, which ends the loop and counts
  // as no render node.
  for (std::filesystem::directory_iterator entry(driFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

RenderingMode chooseRenderingMode(const EnvironmentReader& environment, const std::filesystem::path& driFolder) {
  if (environment("WEBKIT_DISABLE_COMPOSITING_MODE")) return RenderingMode::WebKitDefault;
  return hasRenderNode(driFolder) ? RenderingMode::WebKitDefault : RenderingMode::WithoutCompositing;
}

}  // namespace talvera::app
