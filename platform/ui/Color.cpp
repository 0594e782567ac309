/*
 * A pattern colour stores a 1-based index into a process-wide image table, so colours stay plain
 * values compared field by field. The table only grows.
 */
#include "platform/ui/Color.h"

#include <vector>

namespace ui {

namespace {
// Main thread only, like every view property that holds a colour.
std::vector<std::shared_ptr<Image>>& Patterns() {
  static std::vector<std::shared_ptr<Image>> patterns;
  return patterns;
}
}  // namespace

Color Color::WithPatternImage(const std::shared_ptr<Image>& image) {
  if (!image) return Clear();
  auto& patterns = Patterns();
  std::uint32_t number = 0;
  // A linear search: the third image registered gets number 3, and passing it again returns 3
  // rather than adding another entry.
  for (std::size_t i = 0; i < patterns.size() && number == 0; ++i) {
    if (patterns[i] == image) number = static_cast<std::uint32_t>(i + 1);
  }
  if (number == 0) {
    patterns.push_back(image);
    number = static_cast<std::uint32_t>(patterns.size());
  }
  return Color{1, 1, 1, 1, number};
}

std::shared_ptr<Image> Color::PatternImage() const {
  const auto& patterns = Patterns();
  // Zero, and any number past the table's end, give null.
  if (pattern == 0 || pattern > patterns.size()) return nullptr;
  return patterns[pattern - 1];
}

}  // namespace ui
