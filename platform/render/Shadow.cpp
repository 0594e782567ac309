#include "platform/render/Shadow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace render {

namespace {

// Three box passes each way come close to a Gaussian. The passes work on copies of the mask with
// r + 1 transparent pixels around it, so that no running sum reads outside its buffer or needs a
// check per sample, and go back and forth between two such copies. A vertical pass walks the rows
// in order with one running sum per column, instead of striding down each column. Only the
// inside is ever written: outside stays transparent for every pass.
class BoxBlur {
 public:
  BoxBlur(std::size_t width, std::size_t height, int r)
      : width_(width),
        height_(height),
        r_(static_cast<std::size_t>(r)),
        pitch_(width + 2 * r_ + 1),
        a_(pitch_ * (height + 2 * r_ + 1), 0),
        b_(a_.size(), 0),
        sums_(width, 0),
        quotient_(255 * (2 * r_ + 1) + 1) {
    // The rounded mean of a sum, looked up rather than divided per sample.
    const std::size_t n = 2 * r_ + 1;
    for (std::size_t s = 0; s < quotient_.size(); ++s) {
      quotient_[s] = static_cast<unsigned char>((s + n / 2) / n);
    }
  }

  void Run(unsigned char* data, std::size_t stride) {
    for (std::size_t y = 0; y < height_; ++y) std::memcpy(Inside(a_, y), data + y * stride, width_);
    for (int pass = 0; pass < 3; ++pass) {
      Horizontal(a_, b_);
      Vertical(b_, a_);
    }
    for (std::size_t y = 0; y < height_; ++y) std::memcpy(data + y * stride, Inside(a_, y), width_);
  }

 private:
  // Row y's first inside sample.
  unsigned char* Inside(std::vector<unsigned char>& buffer, std::size_t y) const {
    return buffer.data() + (y + r_) * pitch_ + r_;
  }

  void Horizontal(std::vector<unsigned char>& from, std::vector<unsigned char>& to) const {
    const auto r = static_cast<std::ptrdiff_t>(r_);
    for (std::size_t y = 0; y < height_; ++y) {
      const unsigned char* in = Inside(from, y);
      unsigned char* out = Inside(to, y);
      unsigned sum = 0;
      for (std::ptrdiff_t i = -r; i <= r; ++i) sum += in[i];
      for (std::size_t x = 0; x < width_; ++x) {
        out[x] = quotient_[sum];
        sum += in[static_cast<std::ptrdiff_t>(x) + r + 1];
        sum -= in[static_cast<std::ptrdiff_t>(x) - r];
      }
    }
  }

  void Vertical(std::vector<unsigned char>& from, std::vector<unsigned char>& to) {
    const auto up = static_cast<std::ptrdiff_t>(r_ * pitch_);
    const auto down = static_cast<std::ptrdiff_t>((r_ + 1) * pitch_);
    std::fill(sums_.begin(), sums_.end(), 0U);
    for (std::size_t j = 0; j <= 2 * r_; ++j) {
      const unsigned char* row = from.data() + j * pitch_ + r_;
      for (std::size_t x = 0; x < width_; ++x) sums_[x] += row[x];
    }
    for (std::size_t y = 0; y < height_; ++y) {
      const unsigned char* in = Inside(from, y);
      const unsigned char* enters = in + down;
      const unsigned char* leaves = in - up;
      unsigned char* out = Inside(to, y);
      for (std::size_t x = 0; x < width_; ++x) {
        out[x] = quotient_[sums_[x]];
        sums_[x] += enters[x];
        sums_[x] -= leaves[x];
      }
    }
  }

  std::size_t width_;
  std::size_t height_;
  std::size_t r_;
  std::size_t pitch_;
  std::vector<unsigned char> a_;
  std::vector<unsigned char> b_;
  std::vector<unsigned> sums_;
  std::vector<unsigned char> quotient_;
};

// The box half-width whose three passes come close to a Gaussian of deviation sigma.
void Blur(cairo_surface_t* surface, double sigma) {
  const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  if (r <= 0) return;
  cairo_surface_flush(surface);
  BoxBlur(static_cast<std::size_t>(cairo_image_surface_get_width(surface)),
          static_cast<std::size_t>(cairo_image_surface_get_height(surface)), r)
      .Run(cairo_image_surface_get_data(surface),
           static_cast<std::size_t>(cairo_image_surface_get_stride(surface)));
  cairo_surface_mark_dirty(surface);
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

std::size_t masksMade = 0;

// Pixels per point of the current user space (the views are never rotated); 0 when degenerate.
double DeviceScale(cairo_t* cr) {
  double scale = 1;
  double unused = 0;
  cairo_user_to_device_distance(cr, &scale, &unused);
  scale = std::abs(scale);
  return scale > 0 ? scale : 0;
}

// The blur spreads three deviations on each side; the margin is a whole number of pixels.
ui::Rect MaskArea(const ui::Rect& shapeBounds, double radius, double scale) {
  const double margin = std::ceil(3 * std::max(radius, 0.0) * scale) / scale;
  return shapeBounds.Inset(-margin, -margin);
}

// The blurred alpha of what drawShape paints, covering `area` (user space) at `scale`; null when
// cairo cannot make the surface.
Surface MakeMask(const ui::Rect& area, double radius, double scale,
                 const std::function<void(cairo_t*)>& drawShape) {
  const int width = static_cast<int>(std::ceil(area.Width() * scale));
  const int height = static_cast<int>(std::ceil(area.Height() * scale));
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_set_device_scale(mask.get(), scale, scale);
  cairo_t* shape = cairo_create(mask.get());
  cairo_translate(shape, -area.X(), -area.Y());
  drawShape(shape);
  cairo_destroy(shape);
  Blur(mask.get(), radius * scale);
  ++masksMade;
  return mask;
}

// Clips out the device pixels wholly inside `covered` (user space); nothing when none is.
void ClipOut(cairo_t* cr, const ui::Rect& covered) {
  double x0 = covered.MinX();
  double y0 = covered.MinY();
  double x1 = covered.MaxX();
  double y1 = covered.MaxY();
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  const double left = std::ceil(std::min(x0, x1));
  const double top = std::ceil(std::min(y0, y1));
  const double right = std::floor(std::max(x0, x1));
  const double bottom = std::floor(std::max(y0, y1));
  if (!(right > left && bottom > top)) return;
  double clipX0 = 0;
  double clipY0 = 0;
  double clipX1 = 0;
  double clipY1 = 0;
  cairo_clip_extents(cr, &clipX0, &clipY0, &clipX1, &clipY1);
  cairo_user_to_device(cr, &clipX0, &clipY0);
  cairo_user_to_device(cr, &clipX1, &clipY1);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_identity_matrix(cr);
  // Whole pixels on both edges, so that the clip is a set of boxes and leaves no soft edge.
  const double outerX = std::floor(std::min({clipX0, clipX1, left})) - 1;
  const double outerY = std::floor(std::min({clipY0, clipY1, top})) - 1;
  cairo_rectangle(cr, outerX, outerY, std::ceil(std::max({clipX0, clipX1, right})) + 1 - outerX,
                  std::ceil(std::max({clipY0, clipY1, bottom})) + 1 - outerY);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_matrix(cr, &matrix);
}

void DrawMask(cairo_t* cr, cairo_surface_t* mask, const ui::Rect& area, const ShadowStyle& style,
              const std::optional<ui::Rect>& covered = std::nullopt) {
  cairo_save(cr);
  if (covered) ClipOut(cr, *covered);
  cairo_set_source_rgba(cr, style.color.red, style.color.green, style.color.blue,
                        style.color.alpha);
  cairo_mask_surface(cr, mask, area.X() + style.offset.width, area.Y() + style.offset.height);
  cairo_restore(cr);
}

// The rectangles' masks, most recently used first. A mask holds only alpha, so the colour is
// not part of what it is made from; a rectangle's place in its mask is fixed by the margin.
class RectangleMasks {
 public:
  cairo_surface_t* Find(const ui::Size& size, double radius, double scale) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.size == size && e.radius == radius && e.scale == scale;
    });
    if (found == entries_.end()) return nullptr;
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.front().mask.get();
  }

  cairo_surface_t* Keep(const ui::Size& size, double radius, double scale, Surface mask) {
    // The least recently used gives way.
    if (entries_.size() < kKept) entries_.emplace_back();
    Entry& entry = entries_.back();
    entry.size = size;
    entry.radius = radius;
    entry.scale = scale;
    entry.mask = std::move(mask);
    std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
    return entries_.front().mask.get();
  }

  void Clear() { entries_.clear(); }

 private:
  // The drawer's pane, a bar or two: a few shapes are on screen at once.
  static constexpr std::size_t kKept = 4;
  struct Entry {
    ui::Size size;
    double radius = 0;
    double scale = 0;
    Surface mask;
  };
  std::vector<Entry> entries_;
};

RectangleMasks& Masks() {
  static RectangleMasks masks;
  return masks;
}

}  // namespace

void PaintShadow(cairo_t* cr, const ui::Rect& shape, const ShadowStyle& style,
                 const std::optional<ui::Rect>& covered) {
  if (!(style.color.alpha > 0) || shape.IsEmpty()) return;
  const double scale = DeviceScale(cr);
  if (scale == 0) return;
  const ui::Rect area = MaskArea(shape, style.radius, scale);
  cairo_surface_t* mask = Masks().Find(shape.size, style.radius, scale);
  if (mask == nullptr) {
    const ui::Rect inMask(shape.X() - area.X(), shape.Y() - area.Y(), shape.Width(),
                          shape.Height());
    Surface made = MakeMask(ui::Rect(ui::Point{}, area.size), style.radius, scale,
                            [&](cairo_t* c) {
                              cairo_rectangle(c, inMask.X(), inMask.Y(), inMask.Width(),
                                              inMask.Height());
                              cairo_fill(c);
                            });
    if (!made) return;
    mask = Masks().Keep(shape.size, style.radius, scale, std::move(made));
  }
  DrawMask(cr, mask, area, style, covered);
}

void PaintShadow(cairo_t* cr, const ui::Rect& shapeBounds, const ShadowStyle& style,
                 const std::function<void(cairo_t*)>& drawShape) {
  if (!(style.color.alpha > 0) || shapeBounds.IsEmpty()) return;
  const double scale = DeviceScale(cr);
  if (scale == 0) return;
  const ui::Rect area = MaskArea(shapeBounds, style.radius, scale);
  const Surface mask = MakeMask(area, style.radius, scale, drawShape);
  if (mask) DrawMask(cr, mask.get(), area, style);
}

std::size_t ShadowMasksMade() { return masksMade; }

void ForgetShadowMasks() { Masks().Clear(); }

}  // namespace render
