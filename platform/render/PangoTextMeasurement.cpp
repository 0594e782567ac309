#include "platform/render/PangoTextMeasurement.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>

#include "platform/render/TextLayout.h"

namespace render {

namespace {

double FromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }
int ToPango(double points) { return static_cast<int>(points * PANGO_SCALE); }

// Pango answers with a character and how many characters after it the position lies.
int AfterTrailing(PangoLayout* layout, int index, int trailing) {
  const char* text = pango_layout_get_text(layout);
  for (; trailing > 0 && text[index] != '\0'; --trailing) {
    index = static_cast<int>(g_utf8_next_char(text + index) - text);
  }
  return index;
}

}  // namespace

class PangoTextMeasurement::Laid : public ui::MeasuredText {
 public:
  Laid(std::u16string_view text, const ui::TextStyle& style) : layout_(text, style) {}

  ui::Size Size() const override { return layout_.Size(); }
  int LineCount() const override { return layout_.LineCount(); }

  std::size_t IndexAtPoint(ui::Point point) const override {
    // Below the lines shown: the last of them.
    const double bottom = layout_.Size().height;
    const double y = std::min(point.y, bottom > 0 ? bottom - 0.01 : 0);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout_.Get(), ToPango(point.x), ToPango(y), &index, &trailing);
    // A trailing position: the hit character's far edge was nearer.
    return layout_.Utf16Index(AfterTrailing(layout_.Get(), index, trailing));
  }

  ui::Rect CaretRect(std::size_t index) const override {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_.Get(), layout_.ByteIndex(index), &strong, nullptr);
    return ui::Rect(FromPango(strong.x) - kCaretWidth / 2, FromPango(strong.y), kCaretWidth,
                    FromPango(strong.height));
  }

  std::vector<ui::Rect> SelectionRects(ui::TextRange range) const override {
    const int start = layout_.ByteIndex(range.location);
    const int end = layout_.ByteIndex(range.End());
    std::vector<ui::Rect> rects;
    if (start >= end) return rects;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_.Get());
    int shown = 0;
    do {
      if (shown++ >= layout_.LineCount()) break;
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      int top = 0;
      int bottom = 0;
      pango_layout_iter_get_line_yrange(iter, &top, &bottom);
      const int from = std::max(start, line->start_index);
      const int to = std::min(end, line->start_index + line->length);
      if (from >= to) continue;
      int* ranges = nullptr;
      int count = 0;
      pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
      // Runs that touch make one rectangle; a change of direction splits the range.
      std::vector<std::pair<int, int>> spans;
      for (int i = 0; i < count; ++i) {
        const int a = ranges[2 * i];
        const int b = ranges[2 * i + 1];
        if (!spans.empty() && a <= spans.back().second) {
          spans.back().second = std::max(spans.back().second, b);
        } else {
          spans.emplace_back(a, b);
        }
      }
      g_free(ranges);
      for (const auto& [a, b] : spans) {
        rects.emplace_back(FromPango(a), FromPango(top), FromPango(b - a), FromPango(bottom - top));
      }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
  }

  std::size_t MoveCaretVisually(std::size_t index, bool toRight) const override {
    int moved = 0;
    int trailing = 0;
    pango_layout_move_cursor_visually(layout_.Get(), TRUE, layout_.ByteIndex(index), 0,
                                      toRight ? 1 : -1, &moved, &trailing);
    // Off either end of the text the caret stays where it was.
    if (moved < 0 || moved == INT_MAX) return layout_.Utf16Index(layout_.ByteIndex(index));
    return layout_.Utf16Index(AfterTrailing(layout_.Get(), moved, trailing));
  }

 private:
  TextLayout layout_;
};

std::unique_ptr<ui::MeasuredText> PangoTextMeasurement::Layout(std::u16string_view text,
                                                               const ui::TextStyle& style) const {
  return std::make_unique<Laid>(text, style);
}

}  // namespace render
