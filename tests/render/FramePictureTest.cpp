// What the painter does to make a frame cheaper must leave the picture as it was: each case is
// checked against the picture painted the plain way, every pixel within one level.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ViewPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using FramePictureTest = PaintFixture;

// 24 x 16 pixels at scale 2: a gradient of colours with a half-transparent band, premultiplied.
std::shared_ptr<ui::Image> Icon() {
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t y = 0; y < 16; ++y) {
    for (std::uint32_t x = 0; x < 24; ++x) {
      const std::uint32_t a = y < 5 ? 128 : 255;
      const auto channel = [&](std::uint32_t v) { return v * a / 255; };
      pixels.push_back(a << 24 | channel(x * 10) << 16 | channel(y * 15) << 8 | channel(200));
    }
  }
  return ui::Image::FromPixels(24, 16, 2, std::move(pixels));
}

// The plain way, painted here step by step: the root without the view, then the view alone
// at full opacity into a group, laid down where its frame puts it at the view's alpha.
render::Bitmap ThroughAGroup(ui::View& root, ui::View& view, double scale) {
  root.LayoutIfNeeded();
  const ui::Size size = root.Bounds().size;
  render::Bitmap bitmap(static_cast<int>(std::ceil(size.width * scale)),
                        static_cast<int>(std::ceil(size.height * scale)), scale);
  cairo_t* cr = cairo_create(bitmap.Surface());
  cairo_scale(cr, scale, scale);
  const render::ViewPainter painter(render::Renderer::Now());
  view.SetHidden(true);
  painter.PaintAtOrigin(cr, root);
  view.SetHidden(false);
  cairo_translate(cr, view.Frame().X(), view.Frame().Y());
  cairo_push_group(cr);
  painter.PaintAtOrigin(cr, view);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, view.Alpha());
  cairo_destroy(cr);
  cairo_surface_flush(bitmap.Surface());
  return bitmap;
}

// A translucent image view that paints nothing but its image (the tab bar's unselected icons)
// against the same view painted through a group laid down at its alpha.
TEST_F(FramePictureTest, TranslucentImageMatchesItsGroupLaidDownAtItsAlpha) {
  struct Case {
    std::string name;
    ui::ContentMode mode;
    ui::Rect frame;
    double cornerRadius;
    double scale;
  };
  const std::vector<Case> cases = {
      {"at its size", ui::ContentMode::Center, {17, 4, 30, 30}, 0, 2},
      {"scaled, between pixels", ui::ContentMode::ScaleToFill, {10.25, 7.5, 41, 23}, 0, 2},
      {"clipped to round corners", ui::ContentMode::ScaleAspectFill, {20, 10, 30, 30}, 8, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = Root(80, 50);
    Add(*root, ui::Rect(0, 20, 80, 30), ui::Color::Rgba(0.9, 0.3, 0.1));  // something beneath
    auto view = ui::View::Create<ui::ImageView>(c.frame);
    view->SetImage(Icon());
    view->SetContentMode(c.mode);
    view->Layer().SetCornerRadius(c.cornerRadius);
    view->Layer().SetMasksToBounds(c.cornerRadius > 0);
    root->AddSubview(view);
    view->SetAlpha(0.6);
    const auto now = Paint(*root, c.scale);
    const auto then = ThroughAGroup(*root, *view, c.scale);
    EXPECT_LE(LargestDifference(now, then), 1);
  }
}

}  // namespace
}  // namespace rendertest
