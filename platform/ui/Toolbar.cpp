/*
 * Lays out a toolbar's items in two passes over the item list. The first pass sums the natural
 * widths of the non-space items, counts the flexible spaces, and counts the gaps between fixed
 * items that sit next to each other. The second pass places each item's button from left to right.
 * The item views object holds the buttons, which are looked up by the item's index.
 */
#include "platform/ui/Toolbar.h"

#include <utility>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

namespace ui {

namespace {
constexpr double kEdge = 6;
constexpr double kGap = 8;
constexpr double kButtonHeight = 30;
}  // namespace

Toolbar::Toolbar() : Toolbar(Rect(0, 0, 320, kHeight)) {}

// The item views get a callback that marks this bar for layout, so changes they report lead to
// another LayoutSubviews.
Toolbar::Toolbar(const Rect& frame) : View(frame), views_(*this, [this] { SetNeedsLayout(); }) {
  SetBackgroundColor(Color::White(0.97));
}

Toolbar::~Toolbar() = default;

void Toolbar::SetItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool /*animated*/) {
  items_ = std::move(items);
  views_.SetItems(items_);
  SetNeedsLayout();
}

void Toolbar::SetTintColor(std::optional<Color> tint) { views_.SetTint(tint); }

std::shared_ptr<Button> Toolbar::ButtonForItem(const BarButtonItem& item) const {
  return views_.ButtonFor(item);
}

void Toolbar::LayoutSubviews() {
  const double width = Bounds().Width();
  double fixed = 0;
  int spaces = 0;
  int gaps = 0;
  bool previousFixed = false;
  for (const auto& item : items_) {
    if (!item) continue;
    if (item->IsFlexibleSpace()) {
      ++spaces;
      previousFixed = false;
      continue;
    }
    fixed += item->NaturalWidth();
    if (previousFixed) ++gaps;
    previousFixed = true;
  }
  // A gap is counted only between two fixed items with no flexible space between them. With a
  // width of 320 and two adjacent items, room is 320 - 12 - 8 = 300.
  const double room = width - 2 * kEdge - kGap * gaps;
  // Overflowing items are all scaled by one factor: room 300 and fixed 400 give 0.75. Room below
  // zero clamps to 0, so the items collapse to zero width.
  const double shrink = fixed > room && fixed > 0 ? std::max(room, 0.0) / fixed : 1;
  // With fixed 220 and room 300, one flexible space gets 80. When items had to shrink, the spaces
  // get 0.
  const double space = spaces > 0 ? std::max(room - fixed * shrink, 0.0) / spaces : 0;
  double x = kEdge;
  previousFixed = false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& item = items_[i];
    if (!item) continue;
    if (item->IsFlexibleSpace()) {
      x += space;
      previousFixed = false;
      continue;
    }
    if (previousFixed) x += kGap;
    const double w = item->NaturalWidth() * shrink;
    // An item without a button still moves x along by its width.
    if (const auto button = views_.ButtonAt(i)) {
      button->SetFrame(Rect(x, (Bounds().Height() - kButtonHeight) / 2, w, kButtonHeight));
    }
    x += w;
    previousFixed = true;
  }
}

}  // namespace ui
