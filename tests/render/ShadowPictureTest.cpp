// Shadows painted from kept masks and by the row-wise blur, against pictures painted the way the
// renderer painted them before (a fresh mask every time, blurred one sample at a time): every
// pixel of each frame within one level.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/render/Shadow.h"
#include "platform/render/ViewPainter.h"
#include "platform/ui/Path.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

// The earlier painting, kept here as the picture to match.
namespace before {

// Blurs n samples spaced step bytes apart in place with a box of 2r+1 samples, counting samples
// outside the run as 0. The samples are copied into line first, so each written average is
// computed from unblurred values. For example, with r = 1 the run 0, 255, 0 becomes 85, 85, 85,
// since (255 + 1) / 3 = 85.
void BoxPass(unsigned char* data, std::size_t n, std::size_t step, int r, std::vector<int>& line) {
  line.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) line[i] = data[i * step];
  const int width = 2 * r + 1;
  int sum = 0;
  const auto at = [&](std::ptrdiff_t i) {
    return (i < 0 || i >= static_cast<std::ptrdiff_t>(n)) ? 0 : line[static_cast<std::size_t>(i)];
  };
  // Primes the window sum for sample 0, which covers samples -r through r.
  for (std::ptrdiff_t i = -r; i <= r; ++i) sum += at(i);
  for (std::size_t i = 0; i < n; ++i) {
    // Adding half the width rounds the average to the nearest level instead of truncating it.
    data[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
    const auto si = static_cast<std::ptrdiff_t>(i);
    // Slides the window one sample right: the sample entering at i + r + 1 is added and the one
    // leaving at i - r is dropped.
    sum += at(si + r + 1) - at(si - r);
  }
}

void Blur(cairo_surface_t* surface, double sigma) {
  // Derives the box radius from sigma in device pixels. For radius 5 at scale 2, sigma is 10:
  // sqrt(401) ≈ 20.02, so (20.02 - 1) / 2 ≈ 9.51, which rounds to r = 10. A sigma of 0.5 gives r =
  // 0, and the mask is left unblurred.
  const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  if (r <= 0) return;
  // Cairo requires a flush before its image data is read directly, and a mark_dirty after it is
  // written directly.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(surface));
  const auto height = static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  std::vector<int> line;
  // Three rounds of a horizontal pass over every row followed by a vertical pass over every
  // column.
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t y = 0; y < height; ++y) BoxPass(data + y * stride, width, 1, r, line);
    for (std::size_t x = 0; x < width; ++x) BoxPass(data + x, height, stride, r, line);
  }
  cairo_surface_mark_dirty(surface);
}

void PaintShadow(cairo_t* cr, const ui::Rect& shapeBounds, const render::ShadowStyle& style,
                 const std::function<void(cairo_t*)>& drawShape) {
  // Converts the user-space distance (1, 0) to device space, which yields the horizontal device
  // scale.
  double scale = 1;
  double unused = 0;
  cairo_user_to_device_distance(cr, &scale, &unused);
  // Three times the radius, rounded up to whole device pixels. For radius 5 at scale 2 this is
  // ceil(30) / 2 = 15 points on each side of the shape.
  const double margin = std::ceil(3 * style.radius * scale) / scale;
  const ui::Rect area = shapeBounds.Inset(-margin, -margin);
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(std::ceil(area.Width() * scale)),
                                 static_cast<int>(std::ceil(area.Height() * scale)));
  // With the device scale set, the shape callback draws in points while the mask holds device
  // pixels.
  cairo_surface_set_device_scale(mask, scale, scale);
  cairo_t* shape = cairo_create(mask);
  // Moves the enlarged area's origin to the mask's origin, so the callback can draw in the
  // caller's coordinates.
  cairo_translate(shape, -area.X(), -area.Y());
  drawShape(shape);
  cairo_destroy(shape);
  Blur(mask, style.radius * scale);
  cairo_save(cr);
  cairo_set_source_rgba(cr, style.color.red, style.color.green, style.color.blue,
                        style.color.alpha);
  // The blurred mask is painted at the area's origin, shifted by the style's offset; only the
  // mask's coverage lets the colour through.
  cairo_mask_surface(cr, mask, area.X() + style.offset.width, area.Y() + style.offset.height);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void FillRectangle(cairo_t* cr, const ui::Rect& r) {
  cairo_rectangle(cr, r.X(), r.Y(), r.Width(), r.Height());
  cairo_fill(cr);
}

}  // namespace before

// A white picture of 200 x 160 points at the scale with `paint` done on it.
render::Bitmap Picture(double scale, const std::function<void(cairo_t*)>& paint) {
  // The bitmap holds pixels at the given scale, and the cairo_scale call lets paint draw in
  // points.
  render::Bitmap bitmap(static_cast<int>(200 * scale), static_cast<int>(160 * scale), scale);
  cairo_t* cr = cairo_create(bitmap.Surface());
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  paint(cr);
  cairo_destroy(cr);
  // Flushes so that the pixels cairo has drawn can be read from the bitmap.
  cairo_surface_flush(bitmap.Surface());
  return bitmap;
}

void KeepForInspection(const render::Bitmap& now, const render::Bitmap& then,
                       const std::string& name) {
  // Writes the current and earlier pictures side by side under the test output folder for a person
  // to compare.
  const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
  std::filesystem::create_directories(folder);
  now.WritePng(folder / ("shadow-" + name + "-now.png"));
  then.WritePng(folder / ("shadow-" + name + "-before.png"));
}

// Every test counts the masks made from an empty cache, whatever was painted before it.
class ShadowPictureTest : public PaintFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the renderer's text measurement is installed before the mask
    // cache is cleared.
    PaintFixture::SetUp();
    render::ForgetShadowMasks();
  }
};

TEST_F(ShadowPictureTest, FramesOfAMovingOrChangingRectangleMatchTheEarlierPicture) {
  // Each frame is painted by the renderer and by the earlier code at the frame's scale.
  struct Frame {
    std::string name;
    ui::Rect shape;
    render::ShadowStyle style;
    double scale;
    bool newMask;  // whether this frame must blur a mask of its own
  };
  const ui::Color black = ui::Color::Rgba(0, 0, 0, 0.5);
  const render::ShadowStyle pane{black, 5, {0, 0}};
  // In order: each frame may reuse what the ones before it kept.
  const std::vector<Frame> frames = {
      {"first", {30, 20, 120, 100}, pane, 2, true},
      {"moved by whole points", {60, 30, 120, 100}, pane, 2, false},
      {"moved by a fraction of a pixel", {12.3, 7.75, 120, 100}, pane, 2, false},
      {"another colour and offset", {12.3, 7.75, 120, 100},
       {ui::Color::Rgba(0.8, 0.1, 0.2, 0.9), 5, {3, -2}}, 2, false},
      {"wider", {30, 20, 121, 100}, pane, 2, true},
      {"taller", {30, 20, 121, 101.5}, pane, 2, true},
      {"first shape again, moved", {40, 10, 120, 100}, pane, 2, false},
      {"another radius", {30, 20, 121, 101.5}, {black, 2.5, {0, 0}}, 2, true},
      {"another scale", {30, 20, 121, 101.5}, {black, 2.5, {0, 0}}, 3, true},
      {"narrower than the blur", {100, 40, 1.5, 60}, {black, 8, {0, 4}}, 1, true},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    // The mask count is compared before and after each frame. Frames that only move, or change
    // colour or offset, must add no new mask; a new size, radius or scale must add exactly one.
    const std::size_t made = render::ShadowMasksMade();
    const auto now = Picture(f.scale, [&](cairo_t* cr) { render::PaintShadow(cr, f.shape, f.style); });
    EXPECT_EQ(render::ShadowMasksMade() - made, f.newMask ? 1U : 0U);
    const auto then = Picture(f.scale, [&](cairo_t* cr) {
      // The earlier painter makes a fresh mask from a filled rectangle for every frame.
      before::PaintShadow(cr, f.shape, f.style, [&](cairo_t* c) { before::FillRectangle(c, f.shape); });
    });
    const int difference = LargestDifference(now, then);
    EXPECT_LE(difference, 1);
    // Names the kept files by the frame's position in the list.
    if (difference > 1) KeepForInspection(now, then, std::to_string(&f - frames.data()));
  }
}

TEST_F(ShadowPictureTest, ShadowOfAnyShapeMatchesTheEarlierPicture) {
  // The offset (2, 6) shifts the shadow away from the shape, so the mask placement is tested as
  // well as its blur.
  const render::ShadowStyle style{ui::Color::Rgba(0, 0, 0.3, 0.7), 4, {2, 6}};
  const ui::Rect bounds(40, 30, 90, 70);
  const auto shape = [&](cairo_t* c) {
    // A circle of radius 35 fits the 70-point height of bounds exactly, and bounds is passed as
    // the shape's bounds.
    cairo_arc(c, bounds.MidX(), bounds.MidY(), 35, 0, 2 * std::numbers::pi);
    cairo_fill(c);
  };
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const auto now = Picture(scale, [&](cairo_t* cr) { render::PaintShadow(cr, bounds, style, shape); });
    const auto then = Picture(scale, [&](cairo_t* cr) { before::PaintShadow(cr, bounds, style, shape); });
    EXPECT_LE(LargestDifference(now, then), 1);
  }
}

// The drawer's pane as the painter shows it while it slides: a shadow path of its bounds, the
// drawer's radius and opacity, the pane over it (whose opaque square body hides the shadow under
// it, and whose translucent or rounded one does not).
TEST_F(ShadowPictureTest, SlidingPaneMatchesTheEarlierPictureAtEveryStep) {
  struct Look {
    std::string name;
    ui::Color color;
    double cornerRadius;
  };
  const std::vector<Look> looks = {
      {"opaque", ui::Color::Rgba(0.2, 0.6, 0.9), 0},
      {"translucent", ui::Color::Rgba(0.2, 0.6, 0.9, 0.5), 0},
      {"rounded", ui::Color::Rgba(0.2, 0.6, 0.9), 12},
  };
  const ui::Rect paneBounds(0, 0, 120, 140);
  for (const auto& look : looks) {
    // Each look gets a fresh 200 x 160 root, the same size as Picture's canvas, so the two
    // pictures can be compared pixel by pixel.
    auto root = Root(200, 160);
    auto pane = Add(*root, ui::Rect(0, 10, 120, 140), look.color);
    auto& layer = pane->Layer();
    layer.SetShadowColor(ui::Color::Rgba(0, 0, 0));
    layer.SetShadowOpacity(0.5F);
    layer.SetShadowRadius(5);
    layer.SetShadowOffset({0, 0});
    layer.SetShadowPath(ui::Path::Rectangle(paneBounds));
    layer.SetCornerRadius(look.cornerRadius);
    // The same pane without a shadow, to lay over the earlier shadow.
    auto body = ui::View::Create(pane->Frame());
    body->SetBackgroundColor(look.color);
    body->Layer().SetCornerRadius(look.cornerRadius);
    // Clears the cache so this look's count is not satisfied by a mask kept from the previous
    // look.
    render::ForgetShadowMasks();  // the looks share the pane's size
    const std::size_t made = render::ShadowMasksMade();
    // Includes fractional positions, and 80 twice, so an unmoved repaint is counted too.
    for (const double x : {0.0, 7.5, 31.25, 80.0, 80.0}) {
      SCOPED_TRACE(look.name + " at " + std::to_string(x));
      pane->SetFrame(ui::Rect(x, 10, 120, 140));
      body->SetFrame(pane->Frame());
      const auto now = Paint(*root);
      const auto then = Picture(2, [&](cairo_t* cr) {
        cairo_save(cr);
        // The pane's frame starts at (x, 10), while the earlier shadow is drawn around bounds at
        // the origin.
        cairo_translate(cr, x, 10);
        // The colour is the layer's black at shadow opacity 0.5, with the same radius and a zero
        // offset.
        before::PaintShadow(cr, paneBounds, {ui::Color::Rgba(0, 0, 0, 0.5), 5, {0, 0}},
                            [&](cairo_t* c) { before::FillRectangle(c, paneBounds); });
        cairo_restore(cr);
        render::ViewPainter(render::Renderer::Now()).PaintInSuperview(cr, *body);
      });
      const int difference = LargestDifference(now, then);
      EXPECT_LE(difference, 1);
      if (difference > 1) KeepForInspection(now, then, look.name + std::to_string(x));
    }
    // Five positions, fractional ones included, share a single mask.
    EXPECT_EQ(render::ShadowMasksMade() - made, 1U) << "a sliding pane's mask is made once";
  }
}

}  // namespace
}  // namespace rendertest
