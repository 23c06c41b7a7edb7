#pragma once
// The pixels of a window as the X server holds them: taken whole, saved as PNG for a person to
// look at, and read over a box for the tests' pixel probes.
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace talvera::window_test {

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class WindowImage {
 public:
  // Takes the window's whole content; empty when the server gives nothing.
  static WindowImage take(Display* display, Window window);

  bool empty() const { return pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBB at a point; 0 outside the image.
  std::uint32_t at(int x, int y) const;
  // Relative luminance (WCAG) of the pixels of a box, sorted; empty when the box is outside.
  std::vector<double> luminances(const Box& box) const;
  bool savePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

double luminanceOf(std::uint32_t rgb);

// The WCAG contrast of two luminances.
double contrast(double a, double b);

}  // namespace talvera::window_test
