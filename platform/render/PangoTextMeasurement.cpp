#include "platform/render/PangoTextMeasurement.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/render/TextLayout.h"
#include "platform/ui/ParagraphBreaks.h"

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

// Where the directions of a paragraph and of the character before a caret differ, pango's strong
// cursor stands at the paragraph's side of the run: a caret after "salam" in a right-to-left
// paragraph would show at the line's left end. A caret stays by the character it follows, where
// that one ends on the caret's own line: whether the weak cursor is that place.
bool FollowsCharacterBefore(PangoLayout* layout, int byte, const PangoRectangle& strong,
                            const PangoRectangle& weak) {
  if (strong.x == weak.x || byte <= 0) return false;
  const char* text = pango_layout_get_text(layout);
  const int before = static_cast<int>(g_utf8_prev_char(text + byte) - text);
  if (ui::ParagraphBreaks::IsSeparator(g_utf8_get_char(text + before))) return false;
  int lineBefore = 0;
  int lineHere = 0;
  int x = 0;
  pango_layout_index_to_line_x(layout, before, FALSE, &lineBefore, &x);
  pango_layout_index_to_line_x(layout, byte, FALSE, &lineHere, &x);
  if (lineBefore != lineHere) return false;
  PangoRectangle character;
  pango_layout_index_to_pos(layout, before, &character);
  const int end = character.x + character.width;  // negative widths for right to left
  return std::abs(weak.x - end) < std::abs(strong.x - end);
}

}  // namespace

class PangoTextMeasurement::Laid : public ui::MeasuredText {
 public:
  Laid(std::u16string_view text, const ui::TextStyle& style) : layout_(text, style) {}
  Laid(std::u16string_view text, const ui::TextStyle& style, Laid& previous,
       TextLayout::Edit edit)
      : layout_(text, style, previous.layout_, edit) {}

  const TextLayout& Layout() const { return layout_; }
  void SetUnderline(std::optional<ui::TextRange> range) override { layout_.Underline(range); }

  ui::Size Size() const override { return layout_.Size(); }
  int LineCount() const override { return layout_.LineCount(); }

  std::size_t IndexAtPoint(ui::Point point) const override {
    // Below the lines shown: the last of them.
    const double bottom = layout_.Size().height;
    const double y = std::min(point.y, bottom > 0 ? bottom - 0.01 : 0);
    const auto& block = layout_.BlockAt(y);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(block.layout, ToPango(point.x), ToPango(y - block.top), &index,
                             &trailing);
    // A trailing position: the hit character's far edge was nearer.
    return TextLayout::Utf16Index(block, AfterTrailing(block.layout, index, trailing));
  }

  ui::Rect CaretRect(std::size_t index) const override {
    const auto& block = layout_.BlockOf(index);
    const int byte = TextLayout::ByteIndex(block, index);
    PangoRectangle strong;
    PangoRectangle weak;
    pango_layout_get_cursor_pos(block.layout, byte, &strong, &weak);
    const PangoRectangle& at =
        FollowsCharacterBefore(block.layout, byte, strong, weak) ? weak : strong;
    return ui::Rect(FromPango(at.x) - kCaretWidth / 2, block.top + FromPango(at.y), kCaretWidth,
                    FromPango(at.height));
  }

  std::vector<ui::Rect> SelectionRects(ui::TextRange range) const override {
    std::vector<ui::Rect> rects;
    for (const auto& block : layout_.Blocks()) {
      for (const TextLayout::RangeOnLine& line : TextLayout::RangeOnLines(block, range)) {
        for (const auto& [a, b] : line.runs) {
          rects.emplace_back(FromPango(a), block.top + FromPango(line.top), FromPango(b - a),
                             FromPango(line.bottom - line.top));
        }
      }
    }
    return rects;
  }

  std::size_t MoveCaretVisually(std::size_t index, bool toRight) const override {
    const auto& blocks = layout_.Blocks();
    const auto& block = layout_.BlockOf(index);
    int moved = 0;
    int trailing = 0;
    pango_layout_move_cursor_visually(block.layout, TRUE, TextLayout::ByteIndex(block, index), 0,
                                      toRight ? 1 : -1, &moved, &trailing);
    // Off a block's start or end the caret goes on in the block before or after it; off the
    // text's, it stays where it was.
    if (moved < 0) {
      if (&block != &blocks.front()) return (&block - 1)->end;
      return TextLayout::Utf16Index(block, TextLayout::ByteIndex(block, index));
    }
    if (moved == INT_MAX) {
      if (&block != &blocks.back()) return (&block + 1)->start;
      return TextLayout::Utf16Index(block, TextLayout::ByteIndex(block, index));
    }
    return TextLayout::Utf16Index(block, AfterTrailing(block.layout, moved, trailing));
  }

 private:
  TextLayout layout_;
};

std::unique_ptr<ui::MeasuredText> PangoTextMeasurement::Relayout(
    std::unique_ptr<ui::MeasuredText> previous, std::u16string_view text,
    const ui::TextStyle& style, Edit edit) const {
  auto* laid = dynamic_cast<Laid*>(previous.get());
  if (laid == nullptr) return Layout(text, style);
  return std::make_unique<Laid>(text, style, *laid,
                                TextLayout::Edit{edit.location, edit.removed, edit.inserted});
}

const TextLayout* PangoTextMeasurement::LayoutOf(const ui::MeasuredText& measured) {
  const auto* laid = dynamic_cast<const Laid*>(&measured);
  return laid != nullptr ? &laid->Layout() : nullptr;
}

std::unique_ptr<ui::MeasuredText> PangoTextMeasurement::Layout(std::u16string_view text,
                                                               const ui::TextStyle& style) const {
  return std::make_unique<Laid>(text, style);
}

}  // namespace render
