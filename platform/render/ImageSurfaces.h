#pragma once
// The pixels of the toolkit's images as cairo surfaces: a PNG file is read once and kept by path;
// pixels in memory (snapshots) are drawn in place. Main thread only.

#include <memory>

using cairo_surface_t = struct _cairo_surface;

namespace ui {
class Image;
}

namespace render {

class ImageSurfaces {
 public:
  // A new reference to the image's surface (cairo_surface_destroy it), or null when the image has
  // no pixels: a file that is no readable PNG, or a snapshot painted without a renderer.
  static cairo_surface_t* SurfaceOf(const ui::Image& image);
};

}  // namespace render
