/*
 * Gives each paragraph of a text its direction in three passes: split the text and take the
 * per-paragraph or base direction, find the first direction that is not natural, then fill each
 * natural paragraph from the one before it.
 */
#include "platform/ui/TextStyle.h"

#include "platform/ui/ParagraphBreaks.h"

namespace ui {

std::vector<TextStyle::Paragraph> TextStyle::Paragraphs(std::u16string_view text) const {
  std::vector<Paragraph> paragraphs;
  for (std::size_t start = 0, index = 0;; ++index) {
    const ParagraphBreaks::Break feed = ParagraphBreaks::Next(text, start);
    const std::size_t end = feed.at;
    WritingDirection direction =
        index < paragraphDirections.size() ? paragraphDirections[index] : baseDirection;
    if (direction == WritingDirection::Natural) {
      direction = FirstStrongDirection(text.substr(start, end - start));
    }
    paragraphs.push_back(Paragraph{start, end, direction});
    // A break of length zero ends the loop, so the last paragraph runs to where that break lies
    // and every text yields at least one paragraph.
    if (feed.length == 0) break;
    start = feed.End();
  }
  WritingDirection first = WritingDirection::LeftToRight;
  for (const Paragraph& paragraph : paragraphs) {
    if (paragraph.direction != WritingDirection::Natural) {
      first = paragraph.direction;
      break;
    }
  }
  WritingDirection previous = first;
  for (Paragraph& paragraph : paragraphs) {
    if (paragraph.direction == WritingDirection::Natural) {
      paragraph.direction = previous;
    } else {
      previous = paragraph.direction;
    }
  }
  return paragraphs;
}

}  // namespace ui
