#include "platform/ui/TextBox.h"

#include <utility>

#include "platform/ui/TextMeasurement.h"

namespace ui {

TextBox::TextBox() : TextBox(kRectZero) {}

TextBox::TextBox(const Rect& frame) : View(frame) { style_.font = Font::System(17); }

void TextBox::SetText(std::u16string text) {
  text_ = std::move(text);
  SetNeedsDisplay();
}

void TextBox::SetStyle(const TextStyle& style) {
  style_ = style;
  SetNeedsDisplay();
}

void TextBox::SetTextColor(const Color& color) {
  textColor_ = color;
  SetNeedsDisplay();
}

void TextBox::SetMarkedRange(std::optional<TextRange> range) {
  markedRange_ = range;
  SetNeedsDisplay();
}

void TextBox::SetOneLine(bool oneLine) {
  oneLine_ = oneLine;
  SetNeedsDisplay();
}

TextStyle TextBox::LayoutStyle() const {
  TextStyle style = style_;
  style.width = Bounds().Width();
  style.height = 0;
  if (oneLine_) {
    style.numberOfLines = 1;
    return style;
  }
  style.numberOfLines = 0;
  if (style.lineBreakMode != LineBreakMode::CharacterWrap) style.lineBreakMode = LineBreakMode::WordWrap;
  return style;
}

Size TextBox::SizeThatFits(const Size& size) const {
  TextStyle style = LayoutStyle();
  style.width = size.width;
  // An empty box is still one line tall, where the caret stands.
  const Size text =
      TextMeasurement::Measure(text_.empty() ? std::u16string_view(u" ") : text_, style);
  return Size{size.width, text.height};
}

}  // namespace ui
