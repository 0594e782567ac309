/*
 * Turns the keyboard interface file's key frames into window points by docking the keyboard at the
 * bottom of the screen. Every lookup walks the layout's subview tags in layout order and returns
 * the first match. Letters are matched against the primary key table, and other keys are matched
 * by their kind. Typing maps a whole text this way, key by key.
 */
#include "tests/main/OnScreenKeys.h"

#include <stdexcept>
#include <string>

#include "platform/ui/Screen.h"

namespace maintest {

OnScreenKeys::OnScreenKeys(const std::filesystem::path& bundle) : layout_(bundle, "Keyboard") {}

ui::Rect OnScreenKeys::Area() const {
  const double height = layout_.RootFrame().Height();
  // The keyboard keeps its root view's height, and its top sits that far above the screen's bottom
  // edge.
  return ui::Rect(0, ui::Screen::kHeight - height, ui::Screen::kWidth, height);
}

ui::Point OnScreenKeys::CentreOfTag(int tag) const {
  const ui::Rect key = layout_.FrameOfTag(tag);
  const ui::Rect area = Area();
  // Key frames are relative to the keyboard's root, so the area's origin is added to reach window
  // coordinates.
  return ui::Point{area.origin.x + key.MidX(), area.origin.y + key.MidY()};
}

ui::Point OnScreenKeys::Centre(char16_t letter) const {
  const auto& table = uydict::KeyboardUIView::PrimaryTable();
  for (const int tag : layout_.SubviewTags()) {
    const auto kind = uydict::KeyboardUIView::KindOfTag(tag);
    // Only letter and top-row keys can type a letter, so other kinds are skipped even when their
    // tag indexes the table.
    if (kind != uydict::KeyKind::Letter && kind != uydict::KeyKind::TopRow) continue;
    // A tag beyond the table is skipped rather than read out of range.
    if (static_cast<std::size_t>(tag) < table.size() && table[static_cast<std::size_t>(tag)] == letter) {
      return CentreOfTag(tag);
    }
  }
  throw std::out_of_range("no key types U+" + std::to_string(static_cast<unsigned>(letter)));
}

ui::Point OnScreenKeys::Centre(uydict::KeyKind kind) const {
  for (const int tag : layout_.SubviewTags()) {
    if (uydict::KeyboardUIView::KindOfTag(tag) == kind) return CentreOfTag(tag);
  }
  throw std::out_of_range("the keyboard has no key of kind " + std::to_string(static_cast<int>(kind)));
}

std::vector<ui::Point> OnScreenKeys::Typing(std::u16string_view text) const {
  std::vector<ui::Point> keys;
  // The first letter with no key throws, so no partial list is returned.
  for (const char16_t letter : text) keys.push_back(Centre(letter));
  return keys;
}

}  // namespace maintest
