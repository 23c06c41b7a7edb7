#pragma once
// How the web view draws its page. WebKit composites the page with OpenGL by default; on a machine
// without a GPU (a virtual machine, a remote desktop) that OpenGL is a software one, and each change
// then reaches the screen a display refresh later than when WebKit paints the page itself: under
// Xvfb a keystroke in a period cell showed after 22 ms composited against 5 ms painted. The page
// needs nothing compositing gives (no 3D, no video, its timeline is a 2D canvas kept in memory).
// WebKitGTK composites every page since https://bugs.webkit.org/show_bug.cgi?id=264562 ("[GTK]
// Enable forceCompositingMode by default"); no upstream report covers the delay under software GL
// (measured with WebKitGTK 2.50). This choice can go once a WebKitGTK the program supports shows
// the same delay both ways under Xvfb.
#include <filesystem>

#include "app/startup.hpp"

namespace talvera::app {

enum class RenderingMode {
  WebKitDefault,
  WithoutCompositing,
};

// Without compositing when the machine has no GPU render node (renderD* in driFolder, /dev/dri on
// Linux). A WEBKIT_DISABLE_COMPOSITING_MODE the user has set, whatever its value, is WebKit's to
// read: the choice is then left to WebKit.
RenderingMode chooseRenderingMode(const EnvironmentReader& environment,
                                  const std::filesystem::path& driFolder = "/dev/dri");

}  // namespace talvera::app
