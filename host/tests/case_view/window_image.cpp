/*
 * Copies a window's pixels out of the X server once, then answers every question from that copy,
 * so a repaint or resize needs a new take. Pixels lie row by row as 0xRRGGBB, the layout that at,
 * luminances and savePng rely on. A failed take leaves the image empty: at then gives 0,
 * luminances no values and savePng false.
 */
#include "window_image.hpp"

#include <X11/Xutil.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>

namespace talvera::window_test {

WindowImage WindowImage::take(Display* display, Window window) {
  WindowImage image;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return image;
  XImage* x = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (x == nullptr) return image;
  image.width_ = attributes.width;
  image.height_ = attributes.height;
  image.pixels_.resize(static_cast<std::size_t>(image.width_) * static_cast<std::size_t>(image.height_));
  for (int row = 0; row < image.height_; ++row) {
    for (int column = 0; column < image.width_; ++column) {
      image.pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width_) +
                    static_cast<std::size_t>(column)] = static_cast<std::uint32_t>(XGetPixel(x, column, row) & 0xFFFFFF);
    }
  }
  XDestroyImage(x);
  return image;
}

std::uint32_t WindowImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

std::vector<double> WindowImage::luminances(const Box& box) const {
  std::vector<double> values;
  // Clamping keeps only the part inside the image: x = -2 with width 10 reads columns 0 to 7.
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, height_); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, width_); ++x) values.push_back(luminanceOf(at(x, y)));
  }
  // Ascending order lets callers take the darkest from the front, the median from the middle and
  // the brightest from the back.
  std::sort(values.begin(), values.end());
  return values;
}

bool WindowImage::savePng(const std::string& path) const {
  if (empty()) return false;
  std::vector<guchar> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (const std::uint32_t p : pixels_) {
    rgb.push_back(static_cast<guchar>(p >> 16));
    rgb.push_back(static_cast<guchar>(p >> 8));
    rgb.push_back(static_cast<guchar>(p));
  }
  // The pixbuf borrows rgb without copying or freeing it, so the vector must outlive the unref
  // below.
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, width_, height_, width_ * 3, nullptr, nullptr);
  const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != FALSE;
  g_object_unref(pixbuf);
  return saved;
}

double luminanceOf(std::uint32_t rgb) {
  // Masks to the low byte, so callers can pass a shifted pixel with higher channels still in it.
  const auto channel = [](std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// Argument order does not matter, and 0.05 keeps the divisor above zero: 1 against 0 gives 1.05 /
// 0.05 = 21.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace talvera::window_test
