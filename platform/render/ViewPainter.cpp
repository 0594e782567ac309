#include "platform/render/ViewPainter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/GlyphTiles.h"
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

// Where a label's lines stand: centred vertically in its bounds.
ui::Point LabelOrigin(const TextLayout& layout, const ui::Rect& bounds) {
  return {bounds.X(), bounds.Y() + (bounds.Height() - layout.Size().height) / 2};
}

void PaintLabel(cairo_t* cr, const ui::Label& label, const ui::Rect& bounds,
                const GlyphTiles::Backdrop& backdrop) {
  if (label.Text().empty()) return;
  DrawMeasured(label.MeasuredIn(bounds.size), label.Text(), label.TextStyleIn(bounds.size),
               std::nullopt, [&](const TextLayout& layout) {
                 const ui::Point origin = LabelOrigin(layout, bounds);
                 if (const auto& shadow = label.ShadowColor()) {
                   layout.Draw(cr,
                               {origin.x + label.ShadowOffset().width,
                                origin.y + label.ShadowOffset().height},
                               *shadow);
                   // The shadow lies under the text.
                   layout.Draw(cr, origin, label.TextColor());
                   return;
                 }
                 layout.Draw(cr, origin, label.TextColor(), backdrop);
               });
}

// A text box's text from its top, its marked range underlined.
void PaintTextBox(cairo_t* cr, const ui::TextBox& box, const ui::Rect& bounds,
                  const GlyphTiles::Backdrop& backdrop) {
  if (box.Text().empty()) return;
  DrawMeasured(box.Measured(), box.Text(), box.LayoutStyle(), box.MarkedRange(),
               [&](const TextLayout& layout) {
                 layout.Draw(cr, bounds.origin, box.TextColor(), backdrop);
               });
}

// Anywhere at all: where a text laid out only as it is painted may reach.
ui::Rect Anywhere() {
  constexpr double kFar = 1e9;
  return ui::Rect(-kFar, -kFar, 2 * kFar, 2 * kFar);
}

// Where a label's or text box's text may paint, in the view's coordinates: its ink and the
// slack around it, which may reach past the bounds. None for other views and for no text.
std::optional<ui::Rect> TextInk(const ui::View& view) {
  constexpr double kSlack = GlyphTiles::kInkSlack;
  const ui::Rect bounds = view.Bounds();
  if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
    if (label->Text().empty()) return std::nullopt;
    const TextLayout* kept = PangoTextMeasurement::LayoutOf(label->MeasuredIn(bounds.size));
    if (kept == nullptr) return Anywhere();
    const ui::Point origin = LabelOrigin(*kept, bounds);
    ui::Rect ink = kept->InkBounds().Offset(origin.x, origin.y).Inset(-kSlack, -kSlack);
    if (label->ShadowColor()) {
      ink = ink.Union(ink.Offset(label->ShadowOffset().width, label->ShadowOffset().height));
    }
    return ink;
  }
  if (const auto* box = dynamic_cast<const ui::TextBox*>(&view)) {
    if (box->Text().empty()) return std::nullopt;
    const TextLayout* kept = PangoTextMeasurement::LayoutOf(box->Measured());
    if (kept == nullptr) return Anywhere();
    return kept->InkBounds().Offset(bounds.X(), bounds.Y()).Inset(-kSlack, -kSlack);
  }
  return std::nullopt;
}

// Whether the layer casts a shadow (the rules the painter follows).
bool CastsShadow(const ui::Layer& layer) {
  const auto& path = layer.ShadowPath();
  return layer.ShadowColor() && layer.ShadowOpacity() > 0 && !layer.MasksToBounds() &&
         !(path && path->IsEmpty());
}

// Everything a view's tree may paint, in its own coordinates (text that overflows its label is
// not counted).
ui::Rect ContentExtent(const ui::View& view) {
  ui::Rect extent = view.Bounds();
  if (view.ClipsToBounds()) return extent;
  for (const auto& subview : view.Subviews()) {
    if (subview->Hidden()) continue;
    extent = extent.Union(view.ConvertRectFromView(ContentExtent(*subview), subview.get()));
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

// Whether a view's own content (not its background, border or subviews) paints anything, and
// the area it may paint in (its coordinates).
std::optional<ui::Rect> OwnContent(const ui::View& view) {
  if (const auto ink = TextInk(view)) return ink;
  const ui::Rect bounds = view.Bounds();
  if (const auto* imageView = dynamic_cast<const ui::ImageView*>(&view)) {
    if (!imageView->Image()) return std::nullopt;
    return bounds.Union(ImageRect(view.ContentMode(), imageView->Image()->Size(), bounds));
  }
  if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
    if (!button->CurrentImage()) return std::nullopt;
    return bounds;  // made smaller where it does not fit
  }
  return std::nullopt;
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
  const ui::View* root = std::exchange(root_, &view);
  PaintSubview(cr, view);
  root_ = root;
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
  const ui::View* root = std::exchange(root_, &view);
  PaintLayer(cr, view, presentation, 1);
  root_ = root;
  cairo_restore(cr);
}

void ViewPainter::PaintLayer(cairo_t* cr, ui::View& view, const Presentation& presentation,
                             double opacity) const {
  const ui::Layer& layer = view.Layer();
  const auto& path = layer.ShadowPath();
  const bool shadow = CastsShadow(layer);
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
  const GlyphTiles::Backdrop backdrop = [&](const ui::Rect& region) {
    return BackdropUnder(view, region);
  };
  if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
    PaintLabel(cr, *label, bounds, backdrop);
  } else if (const auto* box = dynamic_cast<const ui::TextBox*>(&view)) {
    PaintTextBox(cr, *box, bounds, backdrop);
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

std::optional<ui::Color> ViewPainter::BackdropUnder(const ui::View& view, ui::Rect region) const {
  for (const ui::View* at = &view;;) {
    // Where an animating view is drawn is not where its model puts it.
    if (!at->InFlightAnimations().empty()) return std::nullopt;
    // An ancestor's own content lies under its subviews.
    if (at != &view && OwnContent(*at)) return std::nullopt;
    if (const auto& background = at->BackgroundColor(); background && background->alpha > 0) {
      const double radius = at->Layer().CornerRadius();
      if (background->alpha >= 1 && !background->PatternImage() &&
          at->Bounds().Inset(radius, radius).ContainsRect(region)) {
        return *background;
      }
      return std::nullopt;
    }
    if (at == root_) return std::nullopt;
    // A view painted into a group of its own starts from nothing.
    if (CastsShadow(at->Layer()) || at->PresentationAlpha(now_) < 1) return std::nullopt;
    const std::shared_ptr<ui::View> parent = at->Superview();
    if (!parent) return std::nullopt;
    region = parent->ConvertRectFromView(region, at);
    for (const auto& sibling : parent->Subviews()) {
      if (sibling.get() == at) break;
      if (MayPaintIn(*sibling, region)) return std::nullopt;
    }
    at = parent.get();
  }
}

bool ViewPainter::MayPaintIn(const ui::View& view, const ui::Rect& region) const {
  if (view.Hidden() || !(view.PresentationAlpha(now_) > 0)) return false;
  // An animating view may be drawn anywhere, and a shadow reaches past what casts it.
  if (!view.InFlightAnimations().empty() || CastsShadow(view.Layer())) return true;
  const ui::Rect frame = view.Frame();
  const bool inFrame = region.Intersects(frame);
  if (view.ClipsToBounds() && !inFrame) return false;
  const auto& background = view.BackgroundColor();
  const ui::Layer& layer = view.Layer();
  const bool border = layer.BorderWidth() > 0 && layer.BorderColor().alpha > 0;
  if (inFrame && ((background && background->alpha > 0) || border)) return true;
  // The region in the view's own coordinates.
  const ui::Rect inside = region.Offset(view.Bounds().X() - frame.X(), view.Bounds().Y() - frame.Y());
  if (const auto content = OwnContent(view); content && content->Intersects(inside)) return true;
  for (const auto& subview : view.Subviews()) {
    if (MayPaintIn(*subview, inside)) return true;
  }
  return false;
}

}  // namespace render
