#include "platform/ui/TextBox.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ui/TextMeasurement.h"

namespace ui {

TextBox::TextBox() : TextBox(kRectZero) {}

TextBox::TextBox(const Rect& frame) : View(frame) { style_.font = Font::System(17); }

void TextBox::SetText(std::u16string text) {
  if (text == text_) return;
  text_ = std::move(text);
  textChanged_ = true;
  edit_.reset();
  SetNeedsDisplay();
}

void TextBox::Replace(TextRange range, std::u16string_view with) {
  range.location = std::min(range.location, text_.size());
  range.length = std::min(range.length, text_.size() - range.location);
  if (range.length == 0 && with.empty()) return;
  text_.replace(range.location, range.length, with);
  const TextMeasurement::Edit edit{range.location, range.length, with.size()};
  if (!textChanged_) {
    edit_ = edit;
  } else if (edit_) {
    // Two edits in one: from the first one's start (or the second's) to the later of their
    // ends in the text between them, counted back into the text before and on into the one after.
    const std::size_t start = std::min(edit_->location, edit.location);
    const std::size_t end =
        std::max(edit_->location + edit_->inserted, edit.location + edit.removed);
    edit_ = TextMeasurement::Edit{start, end + edit_->removed - edit_->inserted - start,
                                  end + edit.inserted - edit.removed - start};
  }
  textChanged_ = true;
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
  if (range == markedRange_) return;
  markedRange_ = range;
  underlineChanged_ = true;
  SetNeedsDisplay();
}

void TextBox::SetOneLine(bool oneLine) {
  oneLine_ = oneLine;
  SetNeedsDisplay();
}

void TextBox::SetUnbounded(bool unbounded) {
  unbounded_ = unbounded;
  SetNeedsDisplay();
}

TextStyle TextBox::LayoutStyle() const {
  TextStyle style = style_;
  style.width = unbounded_ ? 0 : Bounds().Width();
  style.height = 0;
  if (oneLine_) {
    style.numberOfLines = 1;
    return style;
  }
  style.numberOfLines = 0;
  if (style.lineBreakMode != LineBreakMode::CharacterWrap) style.lineBreakMode = LineBreakMode::WordWrap;
  return style;
}

const MeasuredText& TextBox::Measured() const {
  auto measurement = TextMeasurement::Installed();
  TextStyle style = LayoutStyle();
  const bool sameMeasurement = measured_ && measuredBy_ == measurement;
  TextStyle before = measuredStyle_;
  before.paragraphDirections = style.paragraphDirections;
  // The paragraphs' directions are the measurement's to compare, paragraph by paragraph.
  const bool sameButDirections = sameMeasurement && before == style;
  const bool same = sameButDirections && measuredStyle_ == style;
  if (!same || textChanged_) {
    if (sameButDirections && (edit_ || !textChanged_)) {
      const TextMeasurement::Edit edit =
          edit_.value_or(TextMeasurement::Edit{std::numeric_limits<std::size_t>::max(), 0, 0});
      measured_ = measurement->Relayout(std::move(measured_), text_, style, edit);
    } else {
      measured_ = measurement->Layout(text_, style);
    }
    measuredBy_ = std::move(measurement);
    measuredStyle_ = std::move(style);
    textChanged_ = false;
    edit_.reset();
    underlineChanged_ = true;
  }
  if (underlineChanged_) {
    measured_->SetUnderline(markedRange_);
    underlineChanged_ = false;
  }
  return *measured_;
}

Size TextBox::SizeThatFits(const Size& size) const {
  TextStyle style = LayoutStyle();
  // At its own width the box has measured its text already.
  if (!text_.empty() && (unbounded_ || size.width == style.width)) {
    return Size{size.width, Measured().Size().height};
  }
  style.width = size.width;
  // An empty box is still one line tall, where the caret stands.
  const Size text =
      TextMeasurement::Measure(text_.empty() ? std::u16string_view(u" ") : text_, style);
  return Size{size.width, text.height};
}

}  // namespace ui
