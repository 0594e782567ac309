#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"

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
    default:
      return PANGO_ALIGN_LEFT;
  }
}

bool Truncates(ui::LineBreakMode mode) {
  return mode == ui::LineBreakMode::TruncateHead || mode == ui::LineBreakMode::TruncateTail ||
         mode == ui::LineBreakMode::TruncateMiddle;
}

PangoEllipsizeMode EllipsisOf(ui::LineBreakMode mode) {
  switch (mode) {
    case ui::LineBreakMode::TruncateHead:
      return PANGO_ELLIPSIZE_START;
    case ui::LineBreakMode::TruncateMiddle:
      return PANGO_ELLIPSIZE_MIDDLE;
    case ui::LineBreakMode::TruncateTail:
      return PANGO_ELLIPSIZE_END;
    default:
      return PANGO_ELLIPSIZE_NONE;
  }
}

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const ui::TextStyle& style)
    : layout_(pango_layout_new(FontLibrary::Context(style.baseDirection))) {
  pango_layout_set_auto_dir(layout_, FALSE);
  const std::string utf8 = ns::Utf16ToUtf8(text);
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
  // As the conversion writes it: a pair is four bytes, a lone surrogate becomes U+FFFD (three).
  bytes_.reserve(text.size() + 1);
  int byte = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes_.push_back(byte);
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      bytes_.push_back(byte);  // inside the pair: its start
      byte += 4;
      ++i;
    } else {
      byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  bytes_.push_back(byte);

  PangoFontDescription* description = pango_font_description_new();
  const std::string families = FontLibrary::FamilyList(style.font.FamilyName());
  pango_font_description_set_family(description, families.c_str());
  // Absolute: a font of 17 points is 17 units of the view's coordinates tall, as on the phone.
  pango_font_description_set_absolute_size(description, style.font.PointSize() * PANGO_SCALE);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);

  const ui::TextAlignment alignment = style.ResolvedAlignment();
  pango_layout_set_alignment(layout_, AlignmentOf(alignment));
  pango_layout_set_justify(layout_, alignment == ui::TextAlignment::Justified);
  if (style.width > 0) pango_layout_set_width(layout_, ToPango(style.width));
  const bool truncates = Truncates(style.lineBreakMode);
  // Pango cuts with an ellipsis only where it is given a limit: with none (a height of -1) an
  // ellipsizing layout would show one line per paragraph.
  const auto cutAt = [&](int height) {
    pango_layout_set_ellipsize(layout_, EllipsisOf(style.lineBreakMode));
    pango_layout_set_height(layout_, height);
  };
  int limit = 0;  // lines to show when pango does not cut them itself
  if (style.numberOfLines == 1) {
    if (truncates) {
      cutAt(-1);
    } else {
      limit = 1;
    }
  } else {
    pango_layout_set_wrap(layout_, style.lineBreakMode == ui::LineBreakMode::CharacterWrap
                                       ? PANGO_WRAP_CHAR
                                       : PANGO_WRAP_WORD_CHAR);
    if (style.numberOfLines > 1) {
      if (truncates) {
        cutAt(-style.numberOfLines);
      } else {
        limit = style.numberOfLines;
      }
    } else if (style.height > 0) {
      if (truncates) {
        cutAt(ToPango(style.height));
      } else {
        limit = -1;  // as many as the height holds
      }
    }
  }

  int width = 0;
  int height = 0;
  pango_layout_get_size(layout_, &width, &height);
  shownLines_ = pango_layout_get_line_count(layout_);
  shownHeight_ = FromPango(height);
  if (limit != 0) {
    // The lines that are shown: the first `limit`, or those whose bottom is within the height.
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    int lines = 0;
    int bottom = 0;
    do {
      int top = 0;
      int lineBottom = 0;
      pango_layout_iter_get_line_yrange(iter, &top, &lineBottom);
      if (lines > 0 && ((limit > 0 && lines >= limit) ||
                        (limit < 0 && lineBottom > ToPango(style.height)))) {
        break;
      }
      ++lines;
      bottom = lineBottom;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cropped_ = lines < shownLines_;
    shownLines_ = lines;
    shownHeight_ = FromPango(bottom);
  }
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

ui::Size TextLayout::Size() const {
  if (!cropped_) {
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout_, &width, &height);
    return ui::Size{FromPango(width), FromPango(height)};
  }
  int widest = 0;
  for (int i = 0; i < shownLines_; ++i) {
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, i), nullptr, &logical);
    widest = std::max(widest, logical.width);
  }
  return ui::Size{FromPango(widest), shownHeight_};
}

void TextLayout::Draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const {
  cairo_save(cr);
  if (cropped_) {
    // Lines past the limit are left out: nothing below the last one shown is drawn.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_rectangle(cr, x1, origin.y, x2 - x1, shownHeight_);
    cairo_clip(cr);
  }
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

void TextLayout::Underline(ui::TextRange range) {
  const int start = ByteIndex(range.location);
  const int end = ByteIndex(range.End());
  if (start >= end) return;
  PangoAttrList* list = pango_attr_list_new();
  PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  underline->start_index = static_cast<guint>(start);
  underline->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, underline);
  pango_layout_set_attributes(layout_, list);
  pango_attr_list_unref(list);
}

ui::Size TextLayout::Measure(std::u16string_view text, const ui::TextStyle& style) {
  return TextLayout(text, style).Size();
}

int TextLayout::ByteIndex(std::size_t index) const {
  return bytes_[std::min(index, bytes_.size() - 1)];
}

std::size_t TextLayout::Utf16Index(int byteIndex) const {
  // The first index at that byte or after it: a pair's start, never its inside.
  const auto it = std::lower_bound(bytes_.begin(), bytes_.end(), byteIndex);
  if (it == bytes_.end()) return Utf16Length();
  return static_cast<std::size_t>(it - bytes_.begin());
}

}  // namespace render
