#include "platform/render/TextLayout.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphTiles.h"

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

// The byte offset of each UTF-16 index as the conversion writes it, the end included: a pair is
// four bytes, a lone surrogate becomes U+FFFD (three).
std::vector<int> ByteOffsets(std::u16string_view text) {
  std::vector<int> bytes;
  bytes.reserve(text.size() + 1);
  int byte = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes.push_back(byte);
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      bytes.push_back(byte);  // inside the pair: its start
      byte += 4;
      ++i;
    } else {
      byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  bytes.push_back(byte);
  return bytes;
}

// A pango layout of a block's text in its direction, with the style's font, alignment, width,
// wrapping and ellipsis; `room` is the height an ellipsizing layout is cut at (none: 0).
PangoLayout* NewLayout(std::u16string_view text, const ui::TextStyle& style,
                       ui::WritingDirection direction, double room) {
  PangoLayout* layout = pango_layout_new(FontLibrary::Context(direction));
  pango_layout_set_auto_dir(layout, FALSE);
  const std::string utf8 = ns::Utf16ToUtf8(text);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));

  PangoFontDescription* description = pango_font_description_new();
  const std::string families = FontLibrary::FamilyList(style.font.FamilyName());
  pango_font_description_set_family(description, families.c_str());
  // Absolute: a font of 17 points is 17 units of the view's coordinates tall, as on the phone.
  pango_font_description_set_absolute_size(description, style.font.PointSize() * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);

  const ui::TextAlignment alignment = style.AlignmentFor(direction);
  pango_layout_set_alignment(layout, AlignmentOf(alignment));
  pango_layout_set_justify(layout, alignment == ui::TextAlignment::Justified);
  if (style.width > 0) pango_layout_set_width(layout, ToPango(style.width));
  const bool truncates = Truncates(style.lineBreakMode);
  // Pango cuts with an ellipsis only where it is given a limit: with none (a height of -1) an
  // ellipsizing layout would show one line per paragraph.
  const auto cutAt = [&](int height) {
    pango_layout_set_ellipsize(layout, EllipsisOf(style.lineBreakMode));
    pango_layout_set_height(layout, height);
  };
  if (style.numberOfLines == 1) {
    if (truncates) cutAt(-1);
  } else {
    pango_layout_set_wrap(layout, style.lineBreakMode == ui::LineBreakMode::CharacterWrap
                                      ? PANGO_WRAP_CHAR
                                      : PANGO_WRAP_WORD_CHAR);
    if (truncates && style.numberOfLines > 1) {
      cutAt(-style.numberOfLines);
    } else if (truncates && room > 0) {
      cutAt(ToPango(room));
    }
  }
  return layout;
}

// Whether a font the layout draws with has glyphs in colour (emoji as images or layers).
bool HasColourGlyphs(PangoLayout* layout) {
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  PangoFont* seen = nullptr;
  bool colour = false;
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (run == nullptr || run->item->analysis.font == seen) continue;
    seen = run->item->analysis.font;
    hb_font_t* font = pango_font_get_hb_font(seen);
    if (font == nullptr) continue;
    hb_face_t* face = hb_font_get_face(font);
    colour = hb_ot_color_has_png(face) || hb_ot_color_has_layers(face) || hb_ot_color_has_svg(face);
  } while (!colour && pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return colour;
}

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const ui::TextStyle& style)
    : TextLayout(text, style, nullptr, {}) {}

TextLayout::TextLayout(std::u16string_view text, const ui::TextStyle& style, TextLayout& previous,
                       Edit edit)
    : TextLayout(text, style, &previous, edit) {}

TextLayout::TextLayout(std::u16string_view text, const ui::TextStyle& style, TextLayout* previous,
                       Edit edit)
    : id_(GlyphTiles::NewLayout()) {
  // Over the whole text, the lines to show where pango does not cut them itself: at most a count
  // (limit > 0) or those within the height (limit < 0); and whether pango cuts at the height.
  const bool truncates = Truncates(style.lineBreakMode);
  int limit = 0;
  bool cutsAtHeight = false;
  if (style.numberOfLines == 1) {
    if (!truncates) limit = 1;
  } else if (style.numberOfLines > 1) {
    if (!truncates) limit = style.numberOfLines;
  } else if (style.height > 0) {
    if (truncates) {
      cutsAtHeight = true;
    } else {
      limit = -1;
    }
  }
  // Wrapped within a width, each paragraph is a block of its own, which an edit elsewhere leaves
  // as it is; without one, the lines of consecutive paragraphs of one direction are aligned to
  // the widest of them, so those share a block.
  const bool ownBlocks = style.width > 0;
  std::vector<Block> spans;
  for (const ui::TextStyle::Paragraph& paragraph : style.Paragraphs(text)) {
    if (!ownBlocks && !spans.empty() && paragraph.direction == spans.back().direction) {
      spans.back().end = paragraph.end;
      continue;
    }
    Block span;
    span.start = paragraph.start;
    span.end = paragraph.end;
    span.direction = paragraph.direction;
    spans.push_back(std::move(span));
  }

  // The blocks of the text before an edit that it left whole, kept where every line shows and
  // the rest of the style is the same (the directions are compared block by block).
  std::vector<Block> kept;
  if (previous != nullptr && ownBlocks && limit == 0 && !cutsAtHeight) {
    ui::TextStyle before = previous->style_;
    before.paragraphDirections = style.paragraphDirections;
    if (before == style) {
      kept = std::move(previous->blocks_);
      previous->blocks_.clear();
    }
  }
  style_ = style;
  // A block before the edit ends before it; one after starts past what it removed.
  const auto keptFor = [&](const Block& span) -> Block* {
    if (kept.empty()) return nullptr;
    std::size_t start = span.start;
    if (span.end >= edit.location) {
      if (span.start <= edit.location + edit.inserted) return nullptr;
      start = span.start - edit.inserted + edit.removed;
    }
    const auto it = std::lower_bound(kept.begin(), kept.end(), start,
                                     [](const Block& k, std::size_t at) { return k.start < at; });
    if (it == kept.end() || it->start != start || it->layout == nullptr ||
        it->end - it->start != span.end - span.start || it->direction != span.direction) {
      return nullptr;
    }
    return &*it;
  };

  double top = 0;
  int shown = 0;
  for (Block& span : spans) {
    Block block = std::move(span);
    const bool first = blocks_.empty();
    const double room = style.height - top;
    if (!first && ((limit > 0 && shown >= limit) || ((limit < 0 || cutsAtHeight) && !(room > 0)))) {
      break;
    }
    if (Block* old = keptFor(block)) {
      // Its layout, lines and height as they were; only where it stands moved.
      const std::size_t start = block.start;
      const std::size_t end = block.end;
      block = std::move(*old);
      old->layout = nullptr;
      Notice(block);
      block.start = start;
      block.end = end;
      block.top = top;
      shown += block.lines;
      top += block.height;
      blocks_.push_back(std::move(block));
      continue;
    }
    const std::u16string_view own = text.substr(block.start, block.end - block.start);
    block.layout = NewLayout(own, style, block.direction, cutsAtHeight ? room : 0);
    ++made_;
    block.bytes = ByteOffsets(own);
    block.top = top;
    int width = 0;
    int height = 0;
    pango_layout_get_size(block.layout, &width, &height);
    block.lines = pango_layout_get_line_count(block.layout);
    block.serial = pango_layout_get_serial(block.layout);
    block.height = FromPango(height);
    block.width = width;
    if (limit != 0 || (cutsAtHeight && !first)) {
      // The lines that are shown: up to the count left, or those whose bottom is within the
      // height left; the text's first line always.
      const int left = limit > 0 ? limit - shown : 0;
      PangoLayoutIter* iter = pango_layout_get_iter(block.layout);
      int lines = 0;
      int bottom = 0;
      int widest = 0;
      do {
        int lineTop = 0;
        int lineBottom = 0;
        pango_layout_iter_get_line_yrange(iter, &lineTop, &lineBottom);
        if ((lines > 0 || !first) &&
            ((left > 0 && lines >= left) || (left == 0 && lineBottom > ToPango(room)))) {
          break;
        }
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        widest = std::max(widest, logical.width);
        ++lines;
        bottom = lineBottom;
      } while (pango_layout_iter_next_line(iter));
      pango_layout_iter_free(iter);
      block.cropped = lines < block.lines;
      if (block.cropped) block.width = widest;
      block.lines = lines;
      block.height = FromPango(bottom);
    }
    if (block.lines == 0) {
      g_object_unref(block.layout);
      break;
    }
    shown += block.lines;
    top += block.height;
    blocks_.push_back(std::move(block));
  }
  for (Block& old : kept) {
    if (old.layout != nullptr) g_object_unref(old.layout);
  }
}

TextLayout::~TextLayout() {
  GlyphTiles::Forget(id_);
  for (Block& block : blocks_) g_object_unref(block.layout);
}

std::uint64_t TextLayout::made_ = 0;
std::uint64_t TextLayout::changed_ = 0;

void TextLayout::Notice(const Block& block) {
  const unsigned serial = pango_layout_get_serial(block.layout);
  if (serial == block.serial) return;
  block.serial = serial;
  ++changed_;
}

int TextLayout::LineCount() const {
  int lines = 0;
  for (const Block& block : blocks_) lines += block.lines;
  return lines;
}

ui::Size TextLayout::Size() const {
  int widest = 0;
  for (const Block& block : blocks_) widest = std::max(widest, block.width);
  const Block& last = blocks_.back();
  return ui::Size{FromPango(widest), last.top + last.height};
}

void TextLayout::Draw(cairo_t* cr, ui::Point origin, const ui::Color& color,
                      const GlyphTiles::Backdrop& backdrop) const {
  // Only the blocks and lines that meet the area being painted: a long text shows a few.
  double clipTop = 0;
  double clipBottom = 0;
  double left = 0;
  double right = 0;
  cairo_clip_extents(cr, &left, &clipTop, &right, &clipBottom);
  for (std::size_t index = 0; index < blocks_.size(); ++index) {
    const Block& block = blocks_[index];
    const double top = origin.y + block.top;
    if (top >= clipBottom || top + block.height <= clipTop) continue;
    Notice(block);
    cairo_save(cr);
    if (block.cropped) {
      // Lines past the limit are left out: nothing below the last one shown is drawn.
      double x1 = 0;
      double y1 = 0;
      double x2 = 0;
      double y2 = 0;
      cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
      cairo_rectangle(cr, x1, origin.y + block.top, x2 - x1, block.height);
      cairo_clip(cr);
    }
    // Finished pixels replace what lies under them: not where an earlier block's glyphs or an
    // underline may lie.
    GlyphTiles::Backdrop under;
    if (backdrop && !underline_) {
      under = [&, index](const ui::Rect& region) -> std::optional<ui::Color> {
        for (std::size_t i = 0; i < index; ++i) {
          FindInk(blocks_[i]);
          const ui::Rect ink = blocks_[i].ink->Offset(origin.x, origin.y + blocks_[i].top);
          constexpr double kSlack = GlyphTiles::kInkSlack;
          if (ink.Inset(-kSlack, -kSlack).Intersects(region)) return std::nullopt;
        }
        return backdrop(region);
      };
    }
    if (!DrawKept(cr, index, {origin.x, top}, color, under)) {
      cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
      DrawLines(cr, block, origin.x, top, clipTop - top, clipBottom - top);
    }
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    DrawUnderline(cr, block, origin.x, top);
    cairo_restore(cr);
  }
}

void TextLayout::FindInk(const Block& block) {
  if (block.ink) return;
  PangoRectangle ink;
  pango_layout_get_extents(block.layout, &ink, nullptr);
  block.ink =
      ui::Rect(FromPango(ink.x), FromPango(ink.y), FromPango(ink.width), FromPango(ink.height));
  block.colourGlyphs = HasColourGlyphs(block.layout);
}

ui::Rect TextLayout::InkBounds() const {
  std::optional<ui::Rect> bounds;
  for (const Block& block : blocks_) {
    FindInk(block);
    if (block.ink->IsEmpty()) continue;
    const ui::Rect ink = block.ink->Offset(0, block.top);
    bounds = bounds ? bounds->Union(ink) : ink;
  }
  return bounds.value_or(ui::Rect());
}

bool TextLayout::DrawKept(cairo_t* cr, std::size_t index, ui::Point topLeft,
                          const ui::Color& color, const GlyphTiles::Backdrop& backdrop) const {
  const Block& block = blocks_[index];
  FindInk(block);
  if (block.colourGlyphs) return false;
  return GlyphTiles::Paint(cr, {id_, index, block.serial, *block.ink}, topLeft, color, backdrop,
                           [&](cairo_t* rowCr, double from, double to) {
                             DrawLines(rowCr, block, topLeft.x, topLeft.y, from, to);
                           });
}

void TextLayout::DrawLines(cairo_t* cr, const Block& block, double left, double top, double from,
                           double to) {
  // A block is drawn one way wherever it is drawn, so that the same glyphs land on the same
  // pixels: cairo keeps the point pango starts from in fixed point, so a line started on its own
  // can sit a pango unit off the same line drawn with its block, a pixel off at a halfway case.
  // Whole (what the painted area leaves out is clipped) up to a few screens of lines; past that
  // (a long paragraph, a few lines of which a frame shows), only the lines whose ink meets the
  // area, each where pango would draw it (its logical left, its baseline): a line's marks and
  // tails reach past its own height, into the lines around it.
  constexpr int kMostLinesDrawnWhole = 64;
  if (block.lines <= kMostLinesDrawnWhole) {
    cairo_move_to(cr, left, top);
    pango_cairo_show_layout(cr, block.layout);
    return;
  }
  PangoLayoutIter* iter = pango_layout_get_iter(block.layout);
  int line = 0;
  do {
    if (line++ >= block.lines) break;
    int lineTop = 0;
    int lineBottom = 0;
    pango_layout_iter_get_line_yrange(iter, &lineTop, &lineBottom);
    // Its ink is looked at only near the area: a line reaches at most its height past itself.
    const double reach = FromPango(lineBottom - lineTop);
    if (FromPango(lineTop) >= to + reach) break;
    if (FromPango(lineBottom) <= from - reach) continue;
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, &ink, &logical);
    // What is drawn passes pango's ink box by a pixel or so.
    constexpr double kSlack = GlyphTiles::kInkSlack;
    if (FromPango(ink.y) - kSlack >= to || FromPango(ink.y + ink.height) + kSlack <= from) continue;
    cairo_move_to(cr, left + FromPango(logical.x),
                  top + FromPango(pango_layout_iter_get_baseline(iter)));
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
}

std::vector<TextLayout::RangeOnLine> TextLayout::RangeOnLines(const Block& block,
                                                             ui::TextRange range) {
  std::vector<RangeOnLine> lines;
  if (range.End() <= block.start || range.location >= block.end) return lines;
  const int start = ByteIndex(block, range.location);
  const int end = ByteIndex(block, range.End());
  if (start >= end) return lines;
  PangoLayoutIter* iter = pango_layout_get_iter(block.layout);
  int shown = 0;
  do {
    if (shown++ >= block.lines) break;
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    const int from = std::max(start, line->start_index);
    const int to = std::min(end, line->start_index + line->length);
    if (from >= to) continue;
    RangeOnLine on;
    pango_layout_iter_get_line_yrange(iter, &on.top, &on.bottom);
    on.baseline = pango_layout_iter_get_baseline(iter);
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
    // Runs that touch are one.
    for (int i = 0; i < count; ++i) {
      const int a = ranges[2 * i];
      const int b = ranges[2 * i + 1];
      if (!on.runs.empty() && a <= on.runs.back().second) {
        on.runs.back().second = std::max(on.runs.back().second, b);
      } else {
        on.runs.emplace_back(a, b);
      }
    }
    g_free(ranges);
    lines.push_back(std::move(on));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return lines;
}

void TextLayout::DrawUnderline(cairo_t* cr, const Block& block, double left, double top) const {
  if (!underline_) return;
  const std::vector<RangeOnLine> lines = RangeOnLines(block, *underline_);
  if (lines.empty()) return;
  // Where pango puts a single underline: the font's position below the baseline, its thickness.
  PangoContext* context = pango_layout_get_context(block.layout);
  PangoFontMetrics* metrics = pango_context_get_metrics(
      context, pango_layout_get_font_description(block.layout), pango_context_get_language(context));
  const double position = FromPango(pango_font_metrics_get_underline_position(metrics));
  const double thickness = FromPango(pango_font_metrics_get_underline_thickness(metrics));
  pango_font_metrics_unref(metrics);
  for (const RangeOnLine& line : lines) {
    const double y = top + FromPango(line.baseline) - position;
    for (const auto& [a, b] : line.runs) {
      cairo_rectangle(cr, left + FromPango(a), y, FromPango(b - a), thickness);
    }
  }
  cairo_fill(cr);
}

ui::Size TextLayout::Measure(std::u16string_view text, const ui::TextStyle& style) {
  return TextLayout(text, style).Size();
}

const TextLayout::Block& TextLayout::BlockOf(std::size_t index) const {
  for (const Block& block : blocks_) {
    if (index <= block.end) return block;
  }
  return blocks_.back();
}

const TextLayout::Block& TextLayout::BlockAt(double y) const {
  for (const Block& block : blocks_) {
    if (y < block.top + block.height) return block;
  }
  return blocks_.back();
}

int TextLayout::ByteIndex(const Block& block, std::size_t index) {
  const std::size_t local = std::clamp(index, block.start, block.end) - block.start;
  return block.bytes[std::min(local, block.bytes.size() - 1)];
}

std::size_t TextLayout::Utf16Index(const Block& block, int byteIndex) {
  // The first index at that byte or after it: a pair's start, never its inside.
  const auto it = std::lower_bound(block.bytes.begin(), block.bytes.end(), byteIndex);
  const std::size_t local = it == block.bytes.end() ? block.bytes.size() - 1
                                                    : static_cast<std::size_t>(it - block.bytes.begin());
  return block.start + local;
}

}  // namespace render
