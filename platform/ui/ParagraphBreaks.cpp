/*
 * Scans for paragraph separators, folding "\r\n" into one two-unit break; ParagraphAt counts the
 * breaks from the start whose end is at or before the index.
 */
#include "platform/ui/ParagraphBreaks.h"

#include <algorithm>

namespace ui {

ParagraphBreaks::Break ParagraphBreaks::Next(std::u16string_view text, std::size_t from) {
  for (std::size_t i = std::min(from, text.size()); i < text.size(); ++i) {
    if (!IsSeparator(text[i])) continue;
    const bool pair = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    return Break{i, pair ? 2u : 1u};
  }
  return Break{text.size(), 0};
}

std::size_t ParagraphBreaks::ParagraphAt(std::u16string_view text, std::size_t index) {
  std::size_t paragraph = 0;
  // For "a\r\nb", index 3 gives 1 (the break at 1 ends at 3) and index 2 gives 0.
  for (Break b = Next(text, 0); b.length > 0 && b.End() <= index; b = Next(text, b.End())) {
    ++paragraph;
  }
  return paragraph;
}

}  // namespace ui
