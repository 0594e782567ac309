/*
 * Paints the screen, or one view, into a Bitmap at a given scale (pixels per point). Each path
 * makes a bitmap of whole pixels and a cairo context on it, then scales user space to points so
 * that ViewPainter draws in points. The screen is painted on black, and each visible window is
 * laid out before it is painted. Installing the snapshot painter and pango text measurement hooks
 * this renderer into the toolkit.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "platform/render/PangoTextMeasurement.h"
#include "platform/render/ViewPainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/Window.h"

namespace render {

namespace {

// Rounds up so that a part of a pixel still gets one: 100.3 points at scale 2 is 200.6, so 201
// pixels.
int Pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale)); }

}  // namespace

double Renderer::Now() { return ui::ViewAnimation::Now(); }

Bitmap Renderer::PaintScreen(double scale) {
  const ui::Rect screen = ui::Screen::Main().Bounds();
  Bitmap bitmap(Pixels(screen.Width(), scale), Pixels(screen.Height(), scale), scale);
  const Context cr = bitmap.NewContext();
  // From here on, coordinates are in points.
  cairo_scale(cr.get(), scale, scale);
  PaintScreen(cr.get(), Now());
  return bitmap;
}

void Renderer::PaintScreen(cairo_t* cr, double now) {
  const ui::Rect screen = ui::Screen::Main().Bounds();
  // The save and restore keep the black source and the path from outliving this call on the
  // caller's context.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, screen.X(), screen.Y(), screen.Width(), screen.Height());
  cairo_fill(cr);
  const ViewPainter painter(now);
  for (const auto& window : ui::Application::Shared()->VisibleWindows()) {
    // Layout comes first, so the window is painted with its current frames.
    window->LayoutIfNeeded();
    painter.PaintInSuperview(cr, *window);
  }
  cairo_restore(cr);
}

Bitmap Renderer::PaintView(ui::View& view, double scale, bool opaque) {
  view.LayoutIfNeeded();
  const ui::Size size = view.Bounds().size;
  Bitmap bitmap(Pixels(size.width, scale), Pixels(size.height, scale), scale);
  const Context cr = bitmap.NewContext();
  if (opaque) {
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    // cairo_paint fills the whole surface; it runs before the scale, which does not affect it.
    cairo_paint(cr.get());
  }
  cairo_scale(cr.get(), scale, scale);
  ViewPainter(Now()).PaintAtOrigin(cr.get(), view);
  return bitmap;
}

void Renderer::WriteScreenPng(const std::filesystem::path& file, double scale) {
  PaintScreen(scale).WritePng(file);
}

void Renderer::WriteViewPng(ui::View& view, const std::filesystem::path& file, double scale) {
  PaintView(view, scale).WritePng(file);
}

void Renderer::InstallSnapshotPainter() {
  ui::ViewSnapshot::SetPainter([](ui::View& view, bool opaque, double scale) {
    return PaintView(view, scale, opaque).ToImage();
  });
}

void Renderer::InstallTextMeasurement() {
  // If a PangoTextMeasurement is already installed, it is kept rather than replaced.
  if (std::dynamic_pointer_cast<PangoTextMeasurement>(ui::TextMeasurement::Installed())) return;
  ui::TextMeasurement::Install(std::make_shared<PangoTextMeasurement>());
}

}  // namespace render
