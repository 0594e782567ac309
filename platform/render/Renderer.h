#pragma once
// The renderer's front: pictures of the screen, of a window or of one view, painted at a scale
// (pixels per point) at the current time of the main run loop's clock, and the snapshot painter
// of the toolkit. Main thread only.

#include <filesystem>

#include "platform/render/Bitmap.h"

using cairo_t = struct _cairo;

namespace ui {
class View;
}

namespace render {

class Renderer {
 public:
  // Seconds on the main run loop's clock: the time animations are painted at.
  static double Now();

  // The whole screen: every visible window of the shared application, back to front, on black.
  // Windows are laid out first, as before they are drawn on the phone.
  static Bitmap PaintScreen(double scale);
  static void PaintScreen(cairo_t* cr, double now);
  // The view's bounds: its layer and its subviews, laid out first. Opaque: black where nothing
  // covers it, as in a picture without alpha.
  static Bitmap PaintView(ui::View& view, double scale, bool opaque = false);

  // PNG files of the screen and of a view (a window is a view), for tests and anyone who wants a
  // picture of a screen.
  static void WriteScreenPng(const std::filesystem::path& file, double scale);
  static void WriteViewPng(ui::View& view, const std::filesystem::path& file, double scale);

  // Makes the toolkit's view snapshots paint through this renderer. Idempotent.
  static void InstallSnapshotPainter();
  // Makes the toolkit measure text with the layout that draws it (pango). Idempotent.
  static void InstallTextMeasurement();
};

}  // namespace render
