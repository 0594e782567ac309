#pragma once
// A range of a text in UTF-16 code units: where it starts and how many units it covers.

#include <cstddef>

namespace ui {

struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;

  std::size_t End() const { return location + length; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

}  // namespace ui
