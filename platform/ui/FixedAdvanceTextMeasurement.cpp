/*
 * Lays text out in fixed-width cells. Laid's constructor splits each paragraph into lines, trims
 * them to the line count or height, and offsets each line by its paragraph's alignment. The query
 * methods then map between UTF-16 indices and points using only each line's start, end and x.
 * Indices are UTF-16 units, but widths count characters, with a surrogate pair as one, and Snap
 * keeps indices off a pair's second half.
 */
#include "platform/ui/FixedAdvanceTextMeasurement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ui {

namespace {

bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

class FixedAdvanceTextMeasurement::Laid : public MeasuredText {
 public:
  Laid(std::u16string_view text, const TextStyle& style)
      : text_(text),
        advance_(style.font.PointSize() * kAdvance),
        lineHeight_(style.font.PointSize() * kLineHeight) {
    // Zero means no wrapping: a single-line style, no width or no advance. Otherwise a line holds
    // at least one character; width 100 at font size 20 (advance 10) gives 10.
    const int perLine = style.numberOfLines == 1 || !(style.width > 0) || !(advance_ > 0)
                            ? 0
                            : std::max(1, static_cast<int>(std::floor(style.width / advance_)));
    // Caps the lines of each paragraph, since the count restarts per paragraph; 0 means no cap.
    std::size_t limit = style.numberOfLines > 1 ? static_cast<std::size_t>(style.numberOfLines) : 0;
    std::size_t total = 0;  // with a height: the lines it holds, at least one
    if (style.numberOfLines == 0 && style.height > 0 && lineHeight_ > 0) {
      // Height 50 with line height 24 keeps 2 lines, and a height under one line still keeps 1.
      total = std::max<std::size_t>(1, static_cast<std::size_t>(style.height / lineHeight_));
    }
    std::vector<TextAlignment> alignments;  // of each line, by its paragraph's direction
    for (const TextStyle::Paragraph& paragraph : style.Paragraphs(text_)) {
      const std::size_t start = paragraph.start;
      const std::size_t newline = paragraph.end;
      const TextAlignment alignment = style.AlignmentFor(paragraph.direction);
      std::size_t lines = 0;
      std::size_t at = start;
      // A do-while, so an empty paragraph still yields one empty line.
      do {
        std::size_t end = perLine == 0 ? newline : Advance(at, newline, perLine);
        if (end < newline) {
          // Break after the last space that fits, when there is one.
          const std::size_t space = text_.rfind(u' ', end - 1);
          // The space stays at the end of its line: "ab cd" at 4 per line breaks at index 3 into
          // "ab " and "cd". A space at the line's start is not used, so a longer word is cut
          // mid-word.
          if (space != std::u16string::npos && space > at) end = space + 1;
        }
        lines_.push_back(Line{at, end, 0});
        alignments.push_back(alignment);
        ++lines;
        at = end;
      } while (at < newline && (limit == 0 || lines < limit));
    }
    if (total > 0 && lines_.size() > total) lines_.resize(total);
    // A single line cut at the width shows only what fits.
    double widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, Width(line));
    if (style.numberOfLines == 1 && style.width > 0) widest = std::min(widest, style.width);
    size_ = ui::Size{widest, static_cast<double>(lines_.size()) * lineHeight_};
    const double box = style.width > 0 ? style.width : widest;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      Line& line = lines_[i];
      const TextAlignment alignment = alignments[i];
      // A line wider than the box gets no offset. With box 100 and a line of 60, free is 40, so a
      // centred line starts at 20 and a right-aligned one at 40.
      const double free = box - std::min(Width(line), box);
      line.x = alignment == TextAlignment::Center  ? free / 2
               : alignment == TextAlignment::Right ? free
                                                   : 0;
    }
  }

  ui::Size Size() const override { return size_; }
  int LineCount() const override { return static_cast<int>(lines_.size()); }

  std::size_t IndexAtPoint(Point point) const override {
    const double row = std::floor(point.y / lineHeight_);
    const auto index = static_cast<std::size_t>(
        std::clamp(row, 0.0, static_cast<double>(lines_.size() - 1)));
    const Line& line = lines_[index];
    // Rounds to the nearer character boundary: with advance 10, x 24 gives column 2 and x 25 gives
    // 3.
    const double column = std::round((point.x - line.x) / advance_);
    const int count = Characters(line.start, line.end);
    return Advance(line.start, line.end, static_cast<int>(std::clamp(column, 0.0, 1.0 * count)));
  }

  Rect CaretRect(std::size_t index) const override {
    index = Snap(index);
    std::size_t row = 0;
    while (row + 1 < lines_.size() && lines_[row + 1].start <= index) ++row;
    const Line& line = lines_[row];
    const double x = line.x + advance_ * Characters(line.start, std::min(index, line.end));
    return Rect(x - kCaretWidth / 2, static_cast<double>(row) * lineHeight_, kCaretWidth,
                lineHeight_);
  }

  std::vector<Rect> SelectionRects(TextRange range) const override {
    const std::size_t from = Snap(range.location);
    const std::size_t to = Snap(range.End());
    std::vector<Rect> rects;
    for (std::size_t row = 0; row < lines_.size(); ++row) {
      const Line& line = lines_[row];
      const std::size_t a = std::max(from, line.start);
      const std::size_t b = std::min(to, line.end);
      // Skips lines the range does not reach, so an empty range yields no rectangles.
      if (a >= b) continue;
      rects.emplace_back(line.x + advance_ * Characters(line.start, a),
                         static_cast<double>(row) * lineHeight_, advance_ * Characters(a, b),
                         lineHeight_);
    }
    return rects;
  }

  std::size_t MoveCaretVisually(std::size_t index, bool toRight) const override {
    index = Snap(index);
    if (toRight) return index < text_.size() ? Advance(index, text_.size(), 1) : index;
    if (index == 0) return 0;
    // Stepping left off a pair lands on its low half, which Snap moves back to the high one.
    return Snap(index - 1);
  }

 private:
  struct Line {
    std::size_t start;
    std::size_t end;
    double x;
  };

  std::size_t Snap(std::size_t index) const {
    index = std::min(index, text_.size());
    // An index between a high and a low surrogate moves back to the pair's start.
    if (index > 0 && index < text_.size() && IsLow(text_[index]) && IsHigh(text_[index - 1])) {
      --index;
    }
    return index;
  }
  // The index `count` characters after `from`, at most `limit`.
  std::size_t Advance(std::size_t from, std::size_t limit, int count) const {
    for (; count > 0 && from < limit; --count) {
      from += from + 1 < limit && IsHigh(text_[from]) && IsLow(text_[from + 1]) ? 2u : 1u;
    }
    return from;
  }
  int Characters(std::size_t from, std::size_t to) const {
    int count = 0;
    while (from < to) {
      from = Advance(from, to, 1);
      ++count;
    }
    return count;
  }
  double Width(const Line& line) const { return advance_ * Characters(line.start, line.end); }

  std::u16string text_;
  double advance_;
  double lineHeight_;
  std::vector<Line> lines_;
  ui::Size size_;
};

std::unique_ptr<MeasuredText> FixedAdvanceTextMeasurement::Layout(std::u16string_view text,
                                                                  const TextStyle& style) const {
  return std::make_unique<Laid>(text, style);
}

}  // namespace ui
