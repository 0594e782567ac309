#include "platform/ui/TabBar.h"

#include "platform/ui/DisplayGeneration.h"
#include "platform/ui/Touch.h"

namespace ui {

void TabBar::SetItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  items_ = std::move(items);
  DisplayGeneration::Advance();
}

void TabBar::SetSelectedItem(std::shared_ptr<TabBarItem> item) {
  selected_ = std::move(item);
  DisplayGeneration::Advance();
}

Rect TabBar::ItemFrame(std::size_t index) const {
  if (items_.empty()) return kRectZero;
  const double width = Bounds().Width() / static_cast<double>(items_.size());
  return Rect(width * static_cast<double>(index), 0, width, Bounds().Height());
}

void TabBar::TouchesEnded(const TouchList& touches, const TouchEvent& /*event*/) {
  if (touches.empty() || items_.empty()) return;
  const Point p = touches.front()->LocationInView(this);
  if (!Bounds().Contains(p)) return;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!ItemFrame(i).Contains(p)) continue;
    if (onSelect_) onSelect_(i);
    return;
  }
}

}  // namespace ui
