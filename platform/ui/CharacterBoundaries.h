#pragma once
// Where the characters a person sees begin and end in a UTF-16 text: ICU's extended grapheme
// clusters, so that an emoji with a skin tone, a family joined by zero-width joiners, a flag (two
// regional indicators), a letter with its combining marks and a surrogate pair each count as one.
// The caret steps, selects and deletes by these. Main thread only, like all UI work.

#include <cstddef>
#include <string_view>

#include "platform/ui/MeasuredText.h"

namespace ui {

class CharacterBoundaries {
 public:
  // The start of the character that holds the index (the index itself at a boundary); indices
  // past the end are taken as the end.
  static std::size_t Start(std::u16string_view text, std::size_t index);
  // The boundary before the index (0 at the start), and the one after it (the end at the end).
  static std::size_t Previous(std::u16string_view text, std::size_t index);
  static std::size_t Next(std::u16string_view text, std::size_t index);

  // Where a hit at x (the measured text's coordinates) that the measurement answered with `index`
  // goes: on a character of several code points, its nearer edge (the measurements share such a
  // character's width out among its code points, and answer an index inside it or its start for
  // most of its width); elsewhere the start of the character that holds the index.
  static std::size_t NearerEdge(const MeasuredText& measured, std::u16string_view text,
                                std::size_t index, double x);
};

}  // namespace ui
