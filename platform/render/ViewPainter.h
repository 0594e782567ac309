#pragma once
// Walks a view tree and paints it with cairo, as the screen shows it at one time of the clock: a
// view that is animating is painted at the value its animation has reached then (after the
// animation's curve), everything else at its model values.
//
// Before it paints, the painter runs the toolkit's display pass (ui::View::DisplayIfNeeded): the
// Draw of each view that needs display, once, not on every repaint.
//
// A view is painted back to front: its shadow, its background (with its corner radius), the
// content its kind shows (the text of a label or of a text box, the image of an image view or a
// button), its
// subviews (clipped to its bounds and corner radius when it masks to bounds), then its border on
// top. Hidden views and views of no opacity paint nothing, nor do their subviews. A view with
// opacity below 1 is painted into a group that is then laid down at that opacity.
//
// A label's or text box's text painted again as it was is laid down from the glyphs it kept
// (GlyphTiles); where nothing but one solid background lies under it in this paint, as finished
// pixels.
//
// Shadows follow the toolkit's layer rules: a layer casts one when it has a shadow colour and an
// opacity above 0 and does not mask to bounds; with a shadow path it is the path's shape, with an
// empty path there is none, and with no path it is the shape of everything the layer paints.

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

using cairo_t = struct _cairo;

namespace ui {
class View;
}

namespace render {

class ViewPainter {
 public:
  // `now`: seconds on the main run loop's clock.
  explicit ViewPainter(double now) : now_(now) {}

  // Paints the view where its frame puts it in the current user space (its superview's
  // coordinates).
  void PaintInSuperview(cairo_t* cr, ui::View& view) const;
  // Paints the view with its bounds' top left at the origin of the current user space, as a
  // snapshot shows it (its own alpha and hidden flag do not apply).
  void PaintAtOrigin(cairo_t* cr, ui::View& view) const;

 private:
  struct Presentation;

  Presentation PresentationOf(const ui::View& view) const;
  void PaintSubview(cairo_t* cr, ui::View& view) const;
  // Paints the view in its own coordinates (bounds origin included) at the given opacity.
  void PaintLayer(cairo_t* cr, ui::View& view, const Presentation& presentation,
                  double opacity) const;
  void PaintBody(cairo_t* cr, ui::View& view, const Presentation& presentation) const;
  void PaintContent(cairo_t* cr, ui::View& view, const ui::Rect& bounds) const;
  // The solid colour that lies under all of `region` (the view's coordinates) when the view's
  // content is painted in this paint: its own background or an ancestor's, with nothing else
  // painted under the region before; none where that is not known.
  std::optional<ui::Color> BackdropUnder(const ui::View& view, ui::Rect region) const;
  // Whether a view paints anywhere in `region` (its superview's coordinates), or may.
  bool MayPaintIn(const ui::View& view, const ui::Rect& region) const;

  double now_;
  mutable const ui::View* root_ = nullptr;  // the view this paint began at
};

}  // namespace render
