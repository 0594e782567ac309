#pragma once
// The bar of tab buttons at the bottom of a tab bar controller, 49 points high, one item per
// controller in equal widths. A tap on an item selects it.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class TabBarItem;

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  using View::View;

  const std::vector<std::shared_ptr<TabBarItem>>& Items() const { return items_; }
  void SetItems(std::vector<std::shared_ptr<TabBarItem>> items);
  std::shared_ptr<TabBarItem> SelectedItem() const { return selected_; }
  void SetSelectedItem(std::shared_ptr<TabBarItem> item);
  // Where item i is drawn and touched, in the bar's coordinates.
  Rect ItemFrame(std::size_t index) const;

  // Told when a tap selects an item (by the tab bar controller).
  void SetOnSelect(std::function<void(std::size_t index)> onSelect) { onSelect_ = std::move(onSelect); }

  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  // The bar takes its own touches: they never reach the views behind it.
  void TouchesBegan(const TouchList&, const TouchEvent&) override {}
  void TouchesMoved(const TouchList&, const TouchEvent&) override {}
  void TouchesCancelled(const TouchList&, const TouchEvent&) override {}

 private:
  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::shared_ptr<TabBarItem> selected_;
  std::function<void(std::size_t)> onSelect_;
};

}  // namespace ui
