#pragma once
// An image: its size in points and its scale, and where its pixels come from: a PNG file (read by
// the renderer) or pixels in memory (snapshots), premultiplied ARGB, one 32-bit word per pixel.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class Image {
 public:
  // From the main bundle, cached: "name" finds name@2x.png on a screen of scale 2 or more, else
  // name.png, else name@2x.png; a name with an extension is looked up as it stands (and its @2x
  // form). Null when the bundle has no such image or it is no readable PNG.
  static std::shared_ptr<Image> Named(std::u16string_view name);
  // A PNG file; null when it is missing or no PNG. The scale comes from an "@2x" or "@3x" in the
  // file name, else 1.
  static std::shared_ptr<Image> FromFile(const std::filesystem::path& path);
  // Pixels in memory; pixels.size() must be pixelWidth * pixelHeight (else the pixels are
  // dropped and the image has its size only).
  static std::shared_ptr<Image> FromPixels(int pixelWidth, int pixelHeight, double scale,
                                           std::vector<std::uint32_t> pixels);

  // In points.
  ui::Size Size() const;
  double Scale() const { return scale_; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  const std::optional<std::filesystem::path>& File() const { return file_; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  Image(int pixelWidth, int pixelHeight, double scale);

 private:
  int pixelWidth_;
  int pixelHeight_;
  double scale_;
  std::optional<std::filesystem::path> file_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace ui
