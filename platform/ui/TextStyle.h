#pragma once
// Everything a text is laid out under: font, alignment, lines, the box it is laid out in, how
// its lines break and its base direction. Labels, text boxes and the measurement all speak it, so
// that what is measured is what is drawn.

#include "platform/ui/Font.h"
#include "platform/ui/LineBreakMode.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/WritingDirection.h"

namespace ui {

struct TextStyle {
  ui::Font font;
  // Natural follows the base direction: left for left to right, right for right to left.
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
  WritingDirection baseDirection = WritingDirection::LeftToRight;

  // The alignment with natural resolved by the base direction.
  TextAlignment ResolvedAlignment() const {
    if (alignment != TextAlignment::Natural) return alignment;
    return baseDirection == WritingDirection::RightToLeft ? TextAlignment::Right
                                                          : TextAlignment::Left;
  }

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace ui
