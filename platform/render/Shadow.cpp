#include "platform/render/Shadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace render {

namespace {

// One pass of a running-sum box filter of half-width r over n samples spaced `step` apart,
// treating everything outside as transparent.
void BoxPass(unsigned char* data, std::size_t n, std::size_t step, int r, std::vector<int>& line) {
  line.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) line[i] = data[i * step];
  const int width = 2 * r + 1;
  int sum = 0;
  const auto at = [&](std::ptrdiff_t i) {
    return (i < 0 || i >= static_cast<std::ptrdiff_t>(n)) ? 0 : line[static_cast<std::size_t>(i)];
  };
  for (std::ptrdiff_t i = -r; i <= r; ++i) sum += at(i);
  for (std::size_t i = 0; i < n; ++i) {
    data[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
    const auto si = static_cast<std::ptrdiff_t>(i);
    sum += at(si + r + 1) - at(si - r);
  }
}

// Three box passes each way come close to a Gaussian of deviation sigma.
void Blur(cairo_surface_t* surface, double sigma) {
  const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  if (r <= 0) return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(surface));
  const auto height = static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  std::vector<int> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t y = 0; y < height; ++y) BoxPass(data + y * stride, width, 1, r, line);
    for (std::size_t x = 0; x < width; ++x) BoxPass(data + x, height, stride, r, line);
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

void PaintShadow(cairo_t* cr, const ui::Rect& shapeBounds, const ShadowStyle& style,
                 const std::function<void(cairo_t*)>& drawShape) {
  if (!(style.color.alpha > 0) || shapeBounds.IsEmpty()) return;
  // Pixels per point of the current user space (the views are never rotated).
  double scale = 1;
  double unused = 0;
  cairo_user_to_device_distance(cr, &scale, &unused);
  scale = std::abs(scale);
  if (!(scale > 0)) return;

  // The blur spreads three deviations on each side.
  const double margin = std::ceil(3 * std::max(style.radius, 0.0) * scale) / scale;
  const ui::Rect area = shapeBounds.Inset(-margin, -margin);
  const int width = static_cast<int>(std::ceil(area.Width() * scale));
  const int height = static_cast<int>(std::ceil(area.Height() * scale));
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_surface_set_device_scale(mask, scale, scale);
  cairo_t* shape = cairo_create(mask);
  cairo_translate(shape, -area.X(), -area.Y());
  drawShape(shape);
  cairo_destroy(shape);
  Blur(mask, style.radius * scale);

  cairo_save(cr);
  cairo_set_source_rgba(cr, style.color.red, style.color.green, style.color.blue,
                        style.color.alpha);
  cairo_mask_surface(cr, mask, area.X() + style.offset.width, area.Y() + style.offset.height);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

}  // namespace render
