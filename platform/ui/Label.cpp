#include "platform/ui/Label.h"

#include <utility>

namespace ui {

Label::Label() : Label(kRectZero) {}

Label::Label(const Rect& frame) : View(frame), font_(Font::System(17)) {
  SetUserInteractionEnabled(false);
}

void Label::SetText(std::u16string text) {
  text_ = std::move(text);
  SetNeedsDisplay();
}

void Label::SetFont(ui::Font font) {
  font_ = std::move(font);
  SetNeedsDisplay();
}

void Label::SetTextColor(const Color& color) {
  textColor_ = color;
  SetNeedsDisplay();
}

void Label::SetTextAlignment(ui::TextAlignment alignment) {
  alignment_ = alignment;
  SetNeedsDisplay();
}

void Label::SetNumberOfLines(int lines) {
  numberOfLines_ = lines < 0 ? 0 : lines;
  SetNeedsDisplay();
}

void Label::SetShadowColor(std::optional<Color> color) {
  shadowColor_ = color;
  SetNeedsDisplay();
}

void Label::SetShadowOffset(const Size& offset) {
  shadowOffset_ = offset;
  SetNeedsDisplay();
}

}  // namespace ui
