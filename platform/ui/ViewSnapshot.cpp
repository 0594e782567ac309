/*
 * Takes a picture of a view through an installed painter. Without a painter it returns a
 * pixel-less image sized to the view's bounds. The painter lives in a function-local static and is
 * swapped with SetPainter.
 */
#include "platform/ui/ViewSnapshot.h"

#include <cmath>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
ViewSnapshot::Painter& InstalledPainter() {
  static ViewSnapshot::Painter painter;
  return painter;
}
}  // namespace

std::shared_ptr<Image> ViewSnapshot::Take(View& view, bool opaque, double scale) {
  // Zero, negative and NaN scales fall back to the main screen's scale.
  if (!(scale > 0)) scale = Screen::Main().Scale();
  if (const auto& painter = InstalledPainter()) return painter(view, opaque, scale);
  const Size size = view.Bounds().size;
  // Sizes round up, e.g. a width of 50.25 at scale 2 gives 101 pixels.
  return Image::FromPixels(static_cast<int>(std::ceil(size.width * scale)),
                           static_cast<int>(std::ceil(size.height * scale)), scale, {});
}

ViewSnapshot::Painter ViewSnapshot::SetPainter(Painter painter) {
  // Returning the previous painter lets a caller put it back later.
  return std::exchange(InstalledPainter(), std::move(painter));
}

}  // namespace ui
