#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Label.h"

namespace render {

namespace {

int ToPango(double points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
double FromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

PangoAlignment AlignmentOf(ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case ui::TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    default:  // natural is left: the base direction is left to right
      return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const Options& options)
    : layout_(pango_layout_new(FontLibrary::Context())) {
  pango_layout_set_auto_dir(layout_, FALSE);
  const std::string utf8 = ns::Utf16ToUtf8(text);
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));

  PangoFontDescription* description = pango_font_description_new();
  const std::string families = FontLibrary::FamilyList(options.font.FamilyName());
  pango_font_description_set_family(description, families.c_str());
  // Absolute: a font of 17 points is 17 units of the view's coordinates tall, as on the phone.
  pango_font_description_set_absolute_size(description, options.font.PointSize() * PANGO_SCALE);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);

  pango_layout_set_alignment(layout_, AlignmentOf(options.alignment));
  pango_layout_set_justify(layout_, options.alignment == ui::TextAlignment::Justified);
  if (options.width > 0) pango_layout_set_width(layout_, ToPango(options.width));
  if (options.numberOfLines == 1) {
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout_, -1);
  } else {
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    if (options.numberOfLines > 1) {
      pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(layout_, -options.numberOfLines);
    } else if (options.maxHeight > 0) {
      pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(layout_, ToPango(options.maxHeight));
    }
  }
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

ui::Size TextLayout::Size() const {
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout_, &width, &height);
  return ui::Size{FromPango(width), FromPango(height)};
}

int TextLayout::LineCount() const { return pango_layout_get_line_count(layout_); }

void TextLayout::Draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const {
  cairo_save(cr);
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

ui::Size TextLayout::Measure(std::u16string_view text, const Options& options) {
  return TextLayout(text, options).Size();
}

TextLayout::Options TextLayout::ForLabel(const ui::Label& label, ui::Size bounds) {
  return Options{label.Font(), label.TextAlignment(), label.NumberOfLines(), bounds.width,
                 bounds.height};
}

ui::Size TextLayout::LabelSizeThatFits(const ui::Label& label, ui::Size size) {
  return Measure(label.Text(), ForLabel(label, size));
}

}  // namespace render
