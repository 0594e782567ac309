/*
 * Wraps one cairo image surface with a scale, owned and destroyed by the Bitmap. Every constructor
 * path either keeps a surface cairo made without error or destroys it and throws. Reads from PNG
 * turn any other format into ARGB32 by painting, so Pixel and ToImage can read each pixel as one
 * 32-bit word; WritePng encodes into memory first and then replaces the file.
 */
#include "platform/render/Bitmap.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/ReplaceFile.h"
#include "platform/ui/Image.h"

namespace render {

// Negative sizes are clamped to 0 before cairo is asked, so they give an empty surface rather than
// a cairo error.
Bitmap::Bitmap(int pixelWidth, int pixelHeight, double scale)
    : Bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(pixelWidth, 0),
                                        std::max(pixelHeight, 0)),
             scale) {}

Bitmap::Bitmap(cairo_surface_t* surface, double scale)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      scale_(scale > 0 ? scale : 1) {
  // The surface is owned from here on, so a failed one is destroyed before the throw; the caller
  // must not destroy it.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("cannot make a bitmap of " + std::to_string(width_) + " x " +
                             std::to_string(height_) + " pixels");
  }
}

void DestroyContext::operator()(cairo_t* cr) const { cairo_destroy(cr); }

Context Bitmap::NewContext() const { return Context(cairo_create(surface_)); }

Bitmap::~Bitmap() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// The moved-from bitmap keeps a null surface and zero size, so its destructor frees nothing and
// Pixel answers 0.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      scale_(other.scale_) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    scale_ = other.scale_;
  }
  return *this;
}

Bitmap Bitmap::ReadPng(const std::filesystem::path& file, double scale) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error(file.string() + " is missing or no PNG file");
  }
  // A grey or paletted PNG may come in another format; painting it makes it ARGB.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                  scale);
    cairo_t* cr = cairo_create(bitmap.surface_);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bitmap;
  }
  return Bitmap(surface, scale);
}

std::uint32_t Bitmap::Pixel(int x, int y) const {
  // A moved-from bitmap or a position outside the pixels reads as 0, which is also a fully
  // transparent pixel.
  if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_));
  std::uint32_t pixel = 0;
  // Rows are stride bytes apart and each pixel takes 4 bytes: with a stride of 400, (3, 2) starts
  // at byte 2 × 400 + 3 × 4 = 812.
  std::memcpy(&pixel, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4,
              sizeof pixel);
  return pixel;
}

std::uint32_t Bitmap::PixelAtPoint(double x, double y) const {
  // Points are multiplied by the scale and floored: at scale 2, the point (1.3, 0.6) reads the
  // pixel (2, 1).
  return Pixel(static_cast<int>(std::floor(x * scale_)), static_cast<int>(std::floor(y * scale_)));
}

void Bitmap::WritePng(const std::filesystem::path& file) const {
  std::string bytes;
  // cairo calls this once for each chunk of encoded bytes; appending them gathers the whole PNG
  // before any file is touched.
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface_, append, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode " + file.string() + " as PNG");
  }
  // Pictures, and the bundle's images that the tools draw: nothing private.
  ns::ReplaceFile(file, bytes, ns::kReadableByAll);
}

std::shared_ptr<ui::Image> Bitmap::ToImage() const {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) *
                                    static_cast<std::size_t>(height_));
  if (!pixels.empty()) {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_));
    const auto row = static_cast<std::size_t>(width_);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
      // Each row copies width × 4 bytes and skips the stride padding, so the image gets tightly
      // packed rows: width 10 copies 40 bytes per row.
      std::memcpy(pixels.data() + y * row, data + y * stride, row * 4);
    }
  }
  return ui::Image::FromPixels(width_, height_, scale_, std::move(pixels));
}

}  // namespace render
