#pragma once
// The characters that end a line in a text, and a text put on one line: a one-line box (a
// field's) and a one-line caption show each line break as a space.

#include <string>
#include <string_view>

namespace ui {

class LineBreaks {
 public:
  static constexpr std::u16string_view kAll = u"\n\r\u2028\u2029";

  static bool In(std::u16string_view text) { return text.find_first_of(kAll) != std::u16string_view::npos; }
  // Each line break a space, "\r\n" one.
  static std::u16string OnOneLine(std::u16string_view text);
};

}  // namespace ui
