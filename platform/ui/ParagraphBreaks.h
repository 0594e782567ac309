#pragma once
// What ends a paragraph in a text: pango's rule, "\r\n", "\r", "\n" or U+2029 (the paragraph
// separator). The one rule wherever a text is split into paragraphs (a style's paragraphs and the
// layout's blocks, an edit's paragraphs and their directions), so that what is measured, drawn and
// edited is split alike; "\r\n" is one break (as it is one character to the caret).

#include <cstddef>
#include <string_view>

namespace ui {

class ParagraphBreaks {
 public:
  struct Break {
    std::size_t at;      // where it starts (the text's end: none after `from`)
    std::size_t length;  // 0 at the text's end
    std::size_t End() const { return at + length; }
  };
  // Whether a character ends a paragraph (alone or as the "\r" of "\r\n").
  static bool IsSeparator(char32_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }
  // The first break at or after `from`.
  static Break Next(std::u16string_view text, std::size_t from);
  // The paragraph an index stands in, counted from 0: the breaks that end at or before it.
  static std::size_t ParagraphAt(std::u16string_view text, std::size_t index);
  // How many paragraphs a text has (an empty one has one).
  static std::size_t Count(std::u16string_view text) { return ParagraphAt(text, text.size()) + 1; }
};

}  // namespace ui
