#pragma once
// A picture in memory: a cairo image surface of premultiplied ARGB pixels (one 32-bit word per
// pixel, alpha in the top byte) with the scale it was painted at, written to and read from PNG.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/ui/Geometry.h"

using cairo_surface_t = struct _cairo_surface;
using cairo_t = struct _cairo;

namespace ui {
class Image;
}

namespace render {

// A drawing context, destroyed with its owner: also when a view's Draw throws halfway through a
// paint, which would otherwise keep the context and the surface it holds.
struct DestroyContext {
  void operator()(cairo_t* cr) const;
};
using Context = std::unique_ptr<cairo_t, DestroyContext>;

class Bitmap {
 public:
  // Transparent pixels; a zero or negative size gives an empty bitmap (no pixels).
  Bitmap(int pixelWidth, int pixelHeight, double scale);
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Reads a PNG file; throws std::runtime_error when it is missing or no PNG.
  static Bitmap ReadPng(const std::filesystem::path& file, double scale = 1);

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  double Scale() const { return scale_; }
  ui::Size Size() const { return ui::Size{width_ / scale_, height_ / scale_}; }

  // The premultiplied pixel at (x, y) in pixels; 0 outside the bitmap.
  std::uint32_t Pixel(int x, int y) const;
  // The pixel under the point (x, y) in points.
  std::uint32_t PixelAtPoint(double x, double y) const;

  // Replaces the file (through a temporary file in its folder); throws std::runtime_error or
  // std::system_error when it cannot be written.
  void WritePng(const std::filesystem::path& file) const;
  // The pixels as an image of the toolkit.
  std::shared_ptr<ui::Image> ToImage() const;

  // The surface, for painting; flushed before pixels are read.
  cairo_surface_t* Surface() const { return surface_; }
  // A new drawing context on the surface.
  Context NewContext() const;

 private:
  explicit Bitmap(cairo_surface_t* surface, double scale);

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
};

}  // namespace render
