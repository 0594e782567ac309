#include "platform/ui/Label.h"

#include <algorithm>
#include <utility>

#include "platform/ui/TextMeasurement.h"

namespace ui {

Label::Label() : Label(kRectZero) {}

Label::Label(const Rect& frame) : View(frame), font_(Font::System(17)) {
  SetUserInteractionEnabled(false);
  SetOpaque(false);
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

void Label::SetLineBreakMode(ui::LineBreakMode mode) {
  lineBreakMode_ = mode;
  SetNeedsDisplay();
}

void Label::SetAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSizeToFitWidth_ = adjusts;
  SetNeedsDisplay();
}

void Label::SetMinimumFontSize(double size) {
  minimumFontSize_ = std::max(size, 0.0);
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


TextStyle Label::TextStyleIn(const Size& bounds) const {
  TextStyle style{font_, alignment_, numberOfLines_, bounds.width, bounds.height, lineBreakMode_};
  if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || !(bounds.width > 0) || text_.empty()) {
    return style;
  }
  // The width the text takes in one uncut line at a size.
  TextStyle free = style;
  free.width = 0;
  free.lineBreakMode = LineBreakMode::Clip;
  const auto widthAt = [&](double size) {
    free.font = font_.WithSize(size);
    return TextMeasurement::Measure(text_, free).width;
  };
  const double natural = widthAt(font_.PointSize());
  if (natural <= bounds.width) return style;
  const double smallest = std::min(font_.PointSize(), std::max(minimumFontSize_, 1.0));
  // Text widths grow with the size almost in proportion; half-point steps settle the rest.
  double size = std::max(smallest, font_.PointSize() * bounds.width / natural);
  while (size > smallest && widthAt(size) > bounds.width) size = std::max(smallest, size - 0.5);
  style.font = font_.WithSize(size);
  return style;
}

Size Label::SizeThatFits(const Size& size) const {
  if (text_.empty()) return Size{0, 0};
  TextStyle style = TextStyleIn(Size{size.width, 0});
  style.font = font_;
  return TextMeasurement::Measure(text_, style);
}

}  // namespace ui
