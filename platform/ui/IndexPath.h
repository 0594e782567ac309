#pragma once
// A row of a table: its section and its row within the section, ordered section first.

#include <compare>

namespace ui {

class IndexPath {
 public:
  constexpr IndexPath() = default;
  static constexpr IndexPath FromRowSection(int row, int section) { return IndexPath(section, row); }

  constexpr int Section() const { return section_; }
  constexpr int Row() const { return row_; }

  friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;

 private:
  constexpr IndexPath(int section, int row) : section_(section), row_(row) {}
  int section_ = 0;
  int row_ = 0;
};

}  // namespace ui
