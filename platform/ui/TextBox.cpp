#include "platform/ui/TextBox.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/ParagraphBreaks.h"
#include "platform/ui/TextMeasurement.h"

namespace ui {

namespace {

// Where an edit stands among a text's paragraphs, read in the text before the edit (from the
// start and end of the range it removed) or after it (of the text it inserted).
struct ParagraphsAround {
  std::size_t count;      // the text's paragraphs
  std::size_t atStart;    // the paragraph the edit starts in
  std::size_t following;  // the paragraphs that start at or after the edit's end
};

ParagraphsAround Around(std::u16string_view text, std::size_t start, std::size_t end) {
  const std::size_t count = ParagraphBreaks::Count(text);
  return ParagraphsAround{
      count, ParagraphBreaks::ParagraphAt(text, start),
      end == 0 ? count : count - 1 - ParagraphBreaks::ParagraphAt(text, end - 1)};
}

// The paragraphs' directions after an edit: the paragraphs wholly before the edit and those
// wholly after it keep theirs, and what the edit made of the paragraph it began in (pieces of a
// split, or one paragraph of those it joined) takes that one's.
std::vector<WritingDirection> FollowEdit(const TextStyle& style, const ParagraphsAround& before,
                                         const ParagraphsAround& after) {
  const auto& directions = style.paragraphDirections;
  const auto directionOf = [&](std::size_t paragraph) {
    return paragraph < directions.size() ? directions[paragraph] : style.baseDirection;
  };
  const std::size_t kept = std::min(before.atStart, after.atStart);
  const std::size_t following =
      std::min({after.following, before.following, after.count - kept - 1});
  std::vector<WritingDirection> followed;
  followed.reserve(after.count);
  for (std::size_t p = 0; p < kept; ++p) followed.push_back(directionOf(p));
  followed.insert(followed.end(), after.count - kept - following, directionOf(kept));
  for (std::size_t p = before.count - following; p < before.count; ++p) {
    followed.push_back(directionOf(p));
  }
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
    // Read around the edit before and after it, so that the text is not kept twice.
    const ParagraphsAround before = Around(text_, range.location, range.End());
    text_.replace(range.location, range.length, with);
    style_.paragraphDirections =
        FollowEdit(style_, before, Around(text_, range.location, range.location + with.size()));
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
