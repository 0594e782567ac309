/*
 * Label keeps its text and its layout properties, and draws through a KeptMeasurement and a cached
 * fitted style. Setters of what shapes the layout (font, alignment, lines, line breaks, shrinking)
 * drop the fitted style through StyleChanged, while colour and shadow setters only ask for
 * display. FittedStyleIn derives the drawn style for given bounds, shrinking a one-line font when
 * asked. MeasuredIn lays the text out under that style, and can reuse the layout that SizeThatFits
 * left in the same KeptMeasurement.
 */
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

// Only a different text counts as replaced; it also drops the fitted style, because the shrunk
// size depends on the text. Display is asked for either way.
void Label::SetText(std::u16string text) {
  if (text != text_) {
    text_ = std::move(text);
    measured_.TextReplaced();
    fittedStyle_.reset();
  }
  SetNeedsDisplay();
}

// The KeptMeasurement needs no notice here: Get compares the style it is given with the one it
// kept.
void Label::StyleChanged() {
  fittedStyle_.reset();
  SetNeedsDisplay();
}

void Label::SetFont(ui::Font font) {
  font_ = std::move(font);
  StyleChanged();
}

void Label::SetTextColor(const Color& color) {
  textColor_ = color;
  SetNeedsDisplay();
}

void Label::SetTextAlignment(ui::TextAlignment alignment) {
  alignment_ = alignment;
  StyleChanged();
}

// Negative counts are stored as 0, that is, unlimited lines.
void Label::SetNumberOfLines(int lines) {
  numberOfLines_ = lines < 0 ? 0 : lines;
  StyleChanged();
}

void Label::SetLineBreakMode(ui::LineBreakMode mode) {
  lineBreakMode_ = mode;
  StyleChanged();
}

void Label::SetAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSizeToFitWidth_ = adjusts;
  StyleChanged();
}

// Negative minimums are stored as 0, which FittedStyleIn treats as 1 point.
void Label::SetMinimumFontSize(double size) {
  minimumFontSize_ = std::max(size, 0.0);
  StyleChanged();
}

void Label::SetShadowColor(std::optional<Color> color) {
  shadowColor_ = color;
  SetNeedsDisplay();
}

void Label::SetShadowOffset(const Size& offset) {
  shadowOffset_ = offset;
  SetNeedsDisplay();
}


TextStyle Label::StyleIn(const Size& bounds) const {
  // The height limits only a text of unlimited lines.
  return TextStyle{font_,          alignment_, numberOfLines_, bounds.width,
                   numberOfLines_ == 0 ? bounds.height : 0, lineBreakMode_};
}

TextStyle Label::TextStyleIn(const Size& bounds) const { return FittedStyleIn(bounds); }

// A cached style serves only for the same bounds and the same installed measurement. Shrinking
// example: a 17-point font, a natural width of 200 and a bounds width of 150 start at 17·150/200 =
// 12.75 points, then step down by 0.5 while the text is still too wide, never below the smallest
// size.
const TextStyle& Label::FittedStyleIn(const Size& bounds) const {
  auto measurement = TextMeasurement::Installed();
  if (fittedStyle_ && fittedStyle_->bounds == bounds && fittedStyle_->by == measurement) {
    return fittedStyle_->style;
  }
  TextStyle style = StyleIn(bounds);
  if (adjustsFontSizeToFitWidth_ && numberOfLines_ == 1 && bounds.width > 0 && !text_.empty()) {
    // The width the text takes in one uncut line at a size.
    TextStyle free = style;
    free.width = 0;
    free.lineBreakMode = LineBreakMode::Clip;
    const auto widthAt = [&](double size) {
      free.font = font_.WithSize(size);
      return TextMeasurement::Measure(text_, free).width;
    };
    const double natural = widthAt(font_.PointSize());
    if (natural > bounds.width) {
      // With a minimum of 0 the smallest size is 1. A minimum above the font's own size makes the
      // smallest size the font's size, so nothing shrinks.
      const double smallest = std::min(font_.PointSize(), std::max(minimumFontSize_, 1.0));
      // Text widths grow with the size almost in proportion; half-point steps settle the rest.
      double size = std::max(smallest, font_.PointSize() * bounds.width / natural);
      while (size > smallest && widthAt(size) > bounds.width) size = std::max(smallest, size - 0.5);
      style.font = font_.WithSize(size);
    }
  }
  // Replaces the previous entry. The returned reference lives until the next call with other
  // bounds, or until a style change.
  return fittedStyle_.emplace(Fitted{bounds, std::move(measurement), std::move(style)}).style;
}

Size Label::SizeThatFits(const Size& size) const {
  if (text_.empty()) return Size{0, 0};
  // In the label's own font: no shrinking to look for.
  return measured_.Get(text_, StyleIn(Size{size.width, 0})).Size();
}

const MeasuredText& Label::MeasuredIn(const Size& bounds) const {
  const TextStyle& style = FittedStyleIn(bounds);
  // This applies only to unlimited lines cut at a height; other styles always go through Get.
  if (style.numberOfLines == 0 && style.height > 0) {
    // Laid out without a height (to fit), the text shows the same lines where all of them fit.
    TextStyle free = style;
    free.height = 0;
    // KeptUnder lays nothing out. It gives a result only if the kept text is current under the
    // style without a height, such as the one SizeThatFits left at this width.
    const MeasuredText* fitted = measured_.KeptUnder(free);
    if (fitted != nullptr && fitted->Size().height <= style.height) return *fitted;
  }
  // Anything else is laid out, or relaid out after edits, under the fitted style, and this
  // replaces the kept text.
  return measured_.Get(text_, style);
}

}  // namespace ui
