#pragma once
// A text laid out under one style, as the text measurement made it: its size and lines, and the
// geometry an editor needs (index at a point, carets, selection rectangles, visual caret moves).
// Points are in the layout's own coordinates (top left of the box it was laid out in: with a width
// the lines are aligned within it); indices are UTF-16 code units and never split a surrogate
// pair (an index inside one is taken as the pair's start).

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextRange.h"

namespace ui {

class MeasuredText {
 public:
  // How wide a caret is drawn; it stands centred on its insertion point.
  static constexpr double kCaretWidth = 2;

  virtual ~MeasuredText() = default;

  // The widest line's width and the height of the lines shown.
  virtual ui::Size Size() const = 0;
  virtual int LineCount() const = 0;
  // The insertion point nearest the point (above the text: its line's start or end).
  virtual std::size_t IndexAtPoint(Point point) const = 0;
  // The caret at an insertion point (0 .. the text's length; past the end: at the end).
  virtual Rect CaretRect(std::size_t index) const = 0;
  // The rectangles that cover the range, one per line and per direction run it crosses, left to
  // right within a line.
  virtual std::vector<Rect> SelectionRects(TextRange range) const = 0;
  // The insertion point one character to the left or right on screen; the same index at the
  // visual end of the text.
  virtual std::size_t MoveCaretVisually(std::size_t index, bool toRight) const = 0;
  // Underlines a range when the text is drawn (none: nothing); a measurement that does not draw
  // ignores it. Underlining moves no glyph and lays nothing out again.
  virtual void SetUnderline(std::optional<TextRange> range) { (void)range; }
};

}  // namespace ui
