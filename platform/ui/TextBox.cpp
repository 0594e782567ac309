#include "platform/ui/TextBox.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/ParagraphBreaks.h"
#include "platform/ui/TextMeasurement.h"

namespace ui {

namespace {

// The paragraphs' directions after an edit turned `before` into `after`: the paragraphs wholly
// before the edit and those wholly after it keep theirs, and what the edit made of the paragraph
// it began in (pieces of a split, or one paragraph of those it joined) takes that one's.
std::vector<WritingDirection> FollowEdit(const TextStyle& style, std::u16string_view before,
                                         std::u16string_view after, TextMeasurement::Edit edit) {
  const auto& directions = style.paragraphDirections;
  const auto directionOf = [&](std::size_t paragraph) {
    return paragraph < directions.size() ? directions[paragraph] : style.baseDirection;
  };
  // The paragraphs that start at or after an index.
  const auto startingFrom = [](std::u16string_view text, std::size_t index) {
    const std::size_t count = ParagraphBreaks::Count(text);
    return index == 0 ? count : count - 1 - ParagraphBreaks::ParagraphAt(text, index - 1);
  };
  const std::size_t oldCount = ParagraphBreaks::Count(before);
  const std::size_t newCount = ParagraphBreaks::Count(after);
  const std::size_t kept = std::min(ParagraphBreaks::ParagraphAt(before, edit.location),
                                    ParagraphBreaks::ParagraphAt(after, edit.location));
  const std::size_t following =
      std::min({startingFrom(after, edit.location + edit.inserted),
                startingFrom(before, edit.location + edit.removed), newCount - kept - 1});
  std::vector<WritingDirection> followed;
  followed.reserve(newCount);
  for (std::size_t p = 0; p < kept; ++p) followed.push_back(directionOf(p));
  followed.insert(followed.end(), newCount - kept - following, directionOf(kept));
  for (std::size_t p = oldCount - following; p < oldCount; ++p) followed.push_back(directionOf(p));
  return followed;
}

}  // namespace

TextBox::TextBox() : TextBox(kRectZero) {}

TextBox::TextBox(const Rect& frame) : View(frame) { style_.font = Font::System(17); }

void TextBox::SetText(std::u16string text) {
  if (text == text_) return;
  text_ = std::move(text);
  measured_.TextReplaced();
  SetNeedsDisplay();
}

void TextBox::Replace(TextRange range, std::u16string_view with) {
  range.location = std::min(range.location, text_.size());
  range.length = std::min(range.length, text_.size() - range.location);
  if (range.length == 0 && with.empty()) return;
  const TextMeasurement::Edit edit{range.location, range.length, with.size()};
  if (style_.paragraphDirections.empty()) {
    text_.replace(range.location, range.length, with);
  } else {
    const std::u16string before = text_;
    text_.replace(range.location, range.length, with);
    style_.paragraphDirections = FollowEdit(style_, before, text_, edit);
  }
  measured_.TextEdited(edit);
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
  return measured_.Get(text_, LayoutStyle(), markedRange_);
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
