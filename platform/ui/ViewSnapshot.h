#pragma once
// A picture of a view as the screen shows it. The renderer installs itself as the painter; with
// none installed (tests of the toolkit alone) the snapshot has the right size and no pixels.

#include <functional>
#include <memory>

namespace ui {

class Image;
class View;

class ViewSnapshot {
 public:
  using Painter = std::function<std::shared_ptr<Image>(View& view, bool opaque, double scale)>;

  // Paints the view's bounds into an image at the scale (0: the screen's).
  static std::shared_ptr<Image> Take(View& view, bool opaque, double scale);
  // Returns the previous painter.
  static Painter SetPainter(Painter painter);
};

}  // namespace ui
