#include "platform/render/ViewPainter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/ImageSurfaces.h"
#include "platform/render/Shadow.h"
#include "platform/render/PangoTextMeasurement.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/View.h"

namespace render {

struct ViewPainter::Presentation {
  ui::Rect frame;
  ui::Point boundsOrigin;
  double alpha = 1;
  std::optional<ui::Color> background;

  ui::Rect Bounds() const { return ui::Rect(boundsOrigin, frame.size); }
};

namespace {

void SetColor(cairo_t* cr, const ui::Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// A pattern colour's image, repeated at its size in points from the view's origin; false for a
// plain colour or an image without pixels.
bool SetPattern(cairo_t* cr, const ui::Color& color) {
  const auto image = color.PatternImage();
  if (!image || image->PixelWidth() <= 0 || image->PixelHeight() <= 0) return false;
  cairo_surface_t* surface = ImageSurfaces::SurfaceOf(*image);
  if (surface == nullptr) return false;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_surface_destroy(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, image->Scale(), image->Scale());
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  return true;
}

void RoundedRect(cairo_t* cr, const ui::Rect& rect, double radius) {
  const double r = std::min({radius, rect.Width() / 2, rect.Height() / 2});
  if (!(r > 0)) {
    cairo_rectangle(cr, rect.X(), rect.Y(), rect.Width(), rect.Height());
    return;
  }
  constexpr double kQuarter = 1.5707963267948966;
  cairo_new_sub_path(cr);
  cairo_arc(cr, rect.MaxX() - r, rect.MinY() + r, r, -kQuarter, 0);
  cairo_arc(cr, rect.MaxX() - r, rect.MaxY() - r, r, 0, kQuarter);
  cairo_arc(cr, rect.MinX() + r, rect.MaxY() - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr, rect.MinX() + r, rect.MinY() + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

// Where an image of `size` points goes in `bounds` under the content mode.
ui::Rect ImageRect(ui::ContentMode mode, ui::Size size, const ui::Rect& bounds) {
  const double w = size.width;
  const double h = size.height;
  const double left = bounds.MinX();
  const double top = bounds.MinY();
  const double right = bounds.MaxX() - w;
  const double bottom = bounds.MaxY() - h;
  const double midX = bounds.MidX() - w / 2;
  const double midY = bounds.MidY() - h / 2;
  switch (mode) {
    case ui::ContentMode::ScaleAspectFit:
    case ui::ContentMode::ScaleAspectFill: {
      const double sx = bounds.Width() / w;
      const double sy = bounds.Height() / h;
      const double s = mode == ui::ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      return ui::Rect(bounds.MidX() - w * s / 2, bounds.MidY() - h * s / 2, w * s, h * s);
    }
    case ui::ContentMode::Center:
      return ui::Rect(midX, midY, w, h);
    case ui::ContentMode::Top:
      return ui::Rect(midX, top, w, h);
    case ui::ContentMode::Bottom:
      return ui::Rect(midX, bottom, w, h);
    case ui::ContentMode::Left:
      return ui::Rect(left, midY, w, h);
    case ui::ContentMode::Right:
      return ui::Rect(right, midY, w, h);
    case ui::ContentMode::TopLeft:
      return ui::Rect(left, top, w, h);
    case ui::ContentMode::TopRight:
      return ui::Rect(right, top, w, h);
    case ui::ContentMode::BottomLeft:
      return ui::Rect(left, bottom, w, h);
    case ui::ContentMode::BottomRight:
      return ui::Rect(right, bottom, w, h);
    default:  // scale to fill, redraw
      return bounds;
  }
}

// With a tint, the image is a template: its alpha is the mask through which the tint is painted.
void PaintImage(cairo_t* cr, const ui::Image& image, ui::ContentMode mode, const ui::Rect& bounds,
                double alpha = 1, const std::optional<ui::Color>& tint = std::nullopt) {
  if (image.PixelWidth() <= 0 || image.PixelHeight() <= 0) return;
  cairo_surface_t* surface = ImageSurfaces::SurfaceOf(image);
  if (surface == nullptr) return;
  const ui::Rect rect = ImageRect(mode, image.Size(), bounds);
  if (!rect.IsEmpty()) {
    cairo_save(cr);
    cairo_translate(cr, rect.X(), rect.Y());
    cairo_scale(cr, rect.Width() / image.PixelWidth(), rect.Height() / image.PixelHeight());
    if (tint) {
      cairo_set_source_rgba(cr, tint->red, tint->green, tint->blue, tint->alpha * alpha);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(surface);
      cairo_pattern_set_filter(mask, CAIRO_FILTER_GOOD);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
    } else {
      cairo_set_source_surface(cr, surface, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
  }
  cairo_surface_destroy(surface);
}

// Draws a text as its view measured it, so that painting lays nothing out; a text another
// measurement made is laid out here.
template <typename DrawFn>
void DrawMeasured(const ui::MeasuredText& measured, std::u16string_view text,
                  const ui::TextStyle& style, const std::optional<ui::TextRange>& underline,
                  DrawFn draw) {
  if (const TextLayout* kept = PangoTextMeasurement::LayoutOf(measured)) {
    draw(*kept);
    return;
  }
  TextLayout layout(text, style);
  layout.Underline(underline);
  draw(layout);
}

void PaintLabel(cairo_t* cr, const ui::Label& label, const ui::Rect& bounds) {
  if (label.Text().empty()) return;
  DrawMeasured(label.MeasuredIn(bounds.size), label.Text(), label.TextStyleIn(bounds.size),
               std::nullopt, [&](const TextLayout& layout) {
                 // A label centres its lines vertically in its bounds.
                 const ui::Point origin{bounds.X(),
                                        bounds.Y() + (bounds.Height() - layout.Size().height) / 2};
                 if (const auto& shadow = label.ShadowColor()) {
                   layout.Draw(cr,
                               {origin.x + label.ShadowOffset().width,
                                origin.y + label.ShadowOffset().height},
                               *shadow);
                 }
                 layout.Draw(cr, origin, label.TextColor());
               });
}

// A text box's text from its top, its marked range underlined.
void PaintTextBox(cairo_t* cr, const ui::TextBox& box, const ui::Rect& bounds) {
  if (box.Text().empty()) return;
  DrawMeasured(box.Measured(), box.Text(), box.LayoutStyle(), box.MarkedRange(),
               [&](const TextLayout& layout) { layout.Draw(cr, bounds.origin, box.TextColor()); });
}

// Everything a view's tree may paint, in its own coordinates (text that overflows its label is
// not counted).
ui::Rect ContentExtent(const ui::View& view) {
  ui::Rect extent = view.Bounds();
  if (view.ClipsToBounds()) return extent;
  for (const auto& subview : view.Subviews()) {
    if (subview->Hidden()) continue;
    const ui::Rect sub = view.ConvertRectFromView(ContentExtent(*subview), subview.get());
    const double minX = std::min(extent.MinX(), sub.MinX());
    const double minY = std::min(extent.MinY(), sub.MinY());
    extent = ui::Rect(minX, minY, std::max(extent.MaxX(), sub.MaxX()) - minX,
                      std::max(extent.MaxY(), sub.MaxY()) - minY);
  }
  return extent;
}

// An image view that paints nothing but its image: no background, border or subviews.
const ui::ImageView* OnlyImage(const ui::View& view, const std::optional<ui::Color>& background) {
  const auto* imageView = dynamic_cast<const ui::ImageView*>(&view);
  if (imageView == nullptr || !imageView->Image() || !view.Subviews().empty()) return nullptr;
  if (background && background->alpha > 0) return nullptr;
  const ui::Layer& layer = view.Layer();
  if (layer.BorderWidth() > 0 && layer.BorderColor().alpha > 0) return nullptr;
  return imageView;
}

}  // namespace

ViewPainter::Presentation ViewPainter::PresentationOf(const ui::View& view) const {
  Presentation presentation{view.PresentationFrame(now_), view.Bounds().origin,
                            view.PresentationAlpha(now_), view.BackgroundColor()};
  for (const auto& animation : view.InFlightAnimations()) {
    if (animation.property == ui::AnimatedProperty::BoundsOrigin) {
      presentation.boundsOrigin = std::get<ui::Point>(animation.ValueAt(now_));
    } else if (animation.property == ui::AnimatedProperty::BackgroundColor) {
      presentation.background = std::get<std::optional<ui::Color>>(animation.ValueAt(now_));
    }
  }
  return presentation;
}

void ViewPainter::PaintInSuperview(cairo_t* cr, ui::View& view) const {
  view.DisplayIfNeeded();
  PaintSubview(cr, view);
}

void ViewPainter::PaintSubview(cairo_t* cr, ui::View& view) const {
  if (view.Hidden()) return;
  const Presentation presentation = PresentationOf(view);
  const double opacity = std::min(presentation.alpha, 1.0);
  if (!(opacity > 0)) return;
  cairo_save(cr);
  cairo_translate(cr, presentation.frame.X() - presentation.boundsOrigin.x,
                  presentation.frame.Y() - presentation.boundsOrigin.y);
  PaintLayer(cr, view, presentation, opacity);
  cairo_restore(cr);
}

void ViewPainter::PaintAtOrigin(cairo_t* cr, ui::View& view) const {
  view.DisplayIfNeeded();
  const Presentation presentation = PresentationOf(view);
  cairo_save(cr);
  cairo_translate(cr, -presentation.boundsOrigin.x, -presentation.boundsOrigin.y);
  PaintLayer(cr, view, presentation, 1);
  cairo_restore(cr);
}

void ViewPainter::PaintLayer(cairo_t* cr, ui::View& view, const Presentation& presentation,
                             double opacity) const {
  const ui::Layer& layer = view.Layer();
  const auto& path = layer.ShadowPath();
  const bool shadow = layer.ShadowColor() && layer.ShadowOpacity() > 0 && !layer.MasksToBounds() &&
                      !(path && path->IsEmpty());
  const bool translucent = opacity < 1;
  if (!shadow && !translucent) {
    PaintBody(cr, view, presentation);
    return;
  }
  // A lone image at an opacity is the same picture as its group laid down at that opacity, without
  // a group as large as the screen (the tab bar's unselected icons, on every frame).
  const ui::ImageView* image = shadow ? nullptr : OnlyImage(view, presentation.background);
  if (image != nullptr) {
    cairo_save(cr);
    if (layer.MasksToBounds()) {
      RoundedRect(cr, presentation.Bounds(), layer.CornerRadius());
      cairo_clip(cr);
    }
    PaintImage(cr, *image->Image(), view.ContentMode(), presentation.Bounds(), opacity,
               image->TintColor());
    cairo_restore(cr);
    return;
  }
  ShadowStyle style;
  if (shadow) {
    const double shadowOpacity = std::min(static_cast<double>(layer.ShadowOpacity()), 1.0);
    style = ShadowStyle{layer.ShadowColor()->WithAlpha(layer.ShadowColor()->alpha * shadowOpacity),
                        layer.ShadowRadius(), layer.ShadowOffset()};
  }
  // With no path the shadow takes the shape of what the layer paints, so that is painted first.
  cairo_pattern_t* content = nullptr;
  if (shadow && !path) {
    cairo_push_group(cr);
    PaintBody(cr, view, presentation);
    content = cairo_pop_group(cr);
  }
  if (translucent) cairo_push_group(cr);
  if (shadow && path) {
    // An opaque background of square corners hides the shadow under it.
    const auto& background = presentation.background;
    const bool opaque = background && background->alpha >= 1 && !background->PatternImage() &&
                        !(layer.CornerRadius() > 0);
    PaintShadow(cr, path->Bounds(), style,
                opaque ? std::optional<ui::Rect>(presentation.Bounds()) : std::nullopt);
  }
  if (content != nullptr) {
    PaintShadow(cr, ContentExtent(view), style, [&](cairo_t* mask) {
      cairo_set_source(mask, content);
      cairo_paint(mask);
    });
    cairo_set_source(cr, content);
    cairo_paint(cr);
    cairo_pattern_destroy(content);
  } else {
    PaintBody(cr, view, presentation);
  }
  if (translucent) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
  }
}

void ViewPainter::PaintBody(cairo_t* cr, ui::View& view, const Presentation& presentation) const {
  const ui::Layer& layer = view.Layer();
  const ui::Rect bounds = presentation.Bounds();
  if (presentation.background && presentation.background->alpha > 0) {
    RoundedRect(cr, bounds, layer.CornerRadius());
    if (!SetPattern(cr, *presentation.background)) SetColor(cr, *presentation.background);
    cairo_fill(cr);
  }
  cairo_save(cr);
  if (layer.MasksToBounds()) {
    RoundedRect(cr, bounds, layer.CornerRadius());
    cairo_clip(cr);
  }
  PaintContent(cr, view, bounds);
  // A copy: nothing painted may change the list being walked.
  const std::vector<std::shared_ptr<ui::View>> subviews = view.Subviews();
  for (const auto& subview : subviews) PaintSubview(cr, *subview);
  cairo_restore(cr);
  // The border lies inside the bounds, above the content and the subviews.
  const double width = layer.BorderWidth();
  if (width > 0 && layer.BorderColor().alpha > 0) {
    RoundedRect(cr, bounds.Inset(width / 2, width / 2), std::max(layer.CornerRadius() - width / 2, 0.0));
    SetColor(cr, layer.BorderColor());
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

void ViewPainter::PaintContent(cairo_t* cr, ui::View& view, const ui::Rect& bounds) const {
  if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
    PaintLabel(cr, *label, bounds);
  } else if (const auto* box = dynamic_cast<const ui::TextBox*>(&view)) {
    PaintTextBox(cr, *box, bounds);
  } else if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view)) {
    if (imageView->Image()) {
      PaintImage(cr, *imageView->Image(), view.ContentMode(), bounds, 1, imageView->TintColor());
    }
  } else if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
    // A button shows its image at its own size in the middle, made smaller when it does not fit;
    // its title label is a subview and comes on top.
    if (const auto image = button->CurrentImage()) {
      const ui::Size size = image->Size();
      const bool fits = size.width <= bounds.Width() && size.height <= bounds.Height();
      PaintImage(cr, *image, fits ? ui::ContentMode::Center : ui::ContentMode::ScaleAspectFit,
                 bounds, 1, button->ImageTintColor());
    }
  }
}

}  // namespace render
