#pragma once
// A view that shows a text from its top, wrapped within its width (or kept on one line), in a
// style with a base direction, with an optional marked range (text an input method is still
// composing) underlined: the one kind of text content besides a label's, for text fields and text
// views to build on.
// Carets and selection rectangles are not drawn by it: they are views of their own, placed with
// the geometry the text measurement gives for LayoutStyle().
//
// The box keeps its text as measured (Measured(), a KeptMeasurement as a label's): every question
// of its geometry and its painting reads it, and it is laid out again only when the text, the
// style, the width or the installed measurement changed (the marked range's underline lays
// nothing out); an edit (Replace) lets the measurement keep the paragraphs the edit left alone,
// and takes the paragraphs' directions along (a paragraph split keeps its direction in both
// pieces, joined ones take the first's), so that it is laid out once, in the directions it ends
// with. Nothing is laid out while nothing changes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/KeptMeasurement.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/View.h"

namespace ui {

class TextBox : public View {
 public:
  TextBox();
  explicit TextBox(const Rect& frame);

  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text);
  // Replaces a range of the text (clamped to it); the style's paragraph directions, where it
  // names any, follow the edit.
  void Replace(TextRange range, std::u16string_view with);
  // Font, alignment, line break mode and base direction; the box gives width and lines.
  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);
  const Color& TextColor() const { return textColor_; }
  void SetTextColor(const Color& color);
  const std::optional<TextRange>& MarkedRange() const { return markedRange_; }
  void SetMarkedRange(std::optional<TextRange> range);

  // One line: the text is not wrapped, and what does not fit the width is cut as the style's line
  // break mode says (a field's text; its owner makes the box as wide as the text while it
  // scrolls it). Off by default: wrapped.
  bool OneLine() const { return oneLine_; }
  void SetOneLine(bool oneLine);
  // Laid out with no width at all: one line as long as the text, from the box's left (a field
  // being edited places and scrolls it itself). Off by default: within the bounds' width.
  bool Unbounded() const { return unbounded_; }
  void SetUnbounded(bool unbounded);

  // What the text is laid out and drawn under: the style within the bounds' width, wrapped to as
  // many lines as the text has (or on one line), from the top of the bounds.
  TextStyle LayoutStyle() const;
  // The text laid out under LayoutStyle() by the installed measurement, kept until something it
  // depends on changes.
  const MeasuredText& Measured() const;
  // The text's height within the width of `size`, at least one line; the width stays.
  Size SizeThatFits(const Size& size) const override;

 private:
  std::u16string text_;
  TextStyle style_;
  Color textColor_ = Color::Black();
  std::optional<TextRange> markedRange_;
  bool oneLine_ = false;
  bool unbounded_ = false;

  KeptMeasurement measured_;
};

}  // namespace ui
