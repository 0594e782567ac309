#pragma once
// Everything a text is laid out under: font, alignment, lines, the box it is laid out in, how
// its lines break and the base direction of its paragraphs. Labels, text boxes and the
// measurement all speak it, so that what is measured is what is drawn.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/WritingDirection.h"

namespace ui {

struct TextStyle {
  ui::Font font;
  // Natural follows each paragraph's direction: left for left to right, right for right to left.
  TextAlignment alignment = TextAlignment::Left;
  // 1: one line per paragraph; n > 1: wrapped to at most n lines per paragraph; 0: wrapped, as
  // many lines as the height holds.
  int numberOfLines = 1;
  // Lines wrap (and are aligned) within this width; none (0 or less): one line per paragraph,
  // aligned to the widest line.
  double width = 0;
  // With numberOfLines 0: the lines that fit into this height (at least one); none (0 or less):
  // every line.
  double height = 0;
  ui::LineBreakMode lineBreakMode = ui::LineBreakMode::TruncateTail;
  // Of every paragraph that paragraphDirections does not name.
  WritingDirection baseDirection = WritingDirection::Natural;
  // The directions of the first paragraphs (split at ParagraphBreaks), in order.
  std::vector<WritingDirection> paragraphDirections = {};

  struct Paragraph {
    std::size_t start;
    std::size_t end;  // its break ("\r\n", "\r", "\n" or U+2029), or the text's end
    WritingDirection direction;
  };
  // A text's paragraphs, split at ParagraphBreaks, each with the direction it is laid out in: a
  // natural one takes its first strong character's; one without any goes with the paragraph
  // before it (the first ones with the first that has one; left to right when none has).
  std::vector<Paragraph> Paragraphs(std::u16string_view text) const;
  // The alignment with natural resolved for a paragraph of that (resolved) direction.
  TextAlignment AlignmentFor(WritingDirection direction) const {
    if (alignment != TextAlignment::Natural) return alignment;
    return direction == WritingDirection::RightToLeft ? TextAlignment::Right : TextAlignment::Left;
  }

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace ui
