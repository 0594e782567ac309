#include "platform/render/ImageSurfaces.h"

#include <cairo.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/render/Bitmap.h"
#include "platform/ui/Image.h"

namespace render {

namespace {

std::map<std::filesystem::path, Bitmap>& Files() {
  static std::map<std::filesystem::path, Bitmap> files;
  return files;
}

}  // namespace

cairo_surface_t* ImageSurfaces::SurfaceOf(const ui::Image& image) {
  if (const auto& file = image.File()) {
    auto& files = Files();
    auto it = files.find(*file);
    if (it == files.end()) {
      try {
        it = files.emplace(*file, Bitmap::ReadPng(*file, image.Scale())).first;
      } catch (const std::runtime_error&) {
        return nullptr;  // drawn as nothing, as the phone draws an image it cannot decode
      }
    }
    return cairo_surface_reference(it->second.Surface());
  }
  const auto& pixels = image.Pixels();
  if (pixels.empty()) return nullptr;
  // Premultiplied ARGB words are cairo's ARGB32 layout; cairo only reads a source surface.
  auto* data = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(pixels.data()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.PixelWidth(),
                                             image.PixelHeight(), image.PixelWidth() * 4);
}

}  // namespace render
