#pragma once
// A bar of bar button items, 44 points high: the items laid out left to right, each at its
// natural width, vertically centred, and the flexible spaces sharing the rest of the width
// equally. Items that do not fit are narrowed alike, so that they stay within the bar and in
// order. The tint colours the items' titles and borders (an item's own title text attributes
// win) and their images' shapes. An action sheet can be shown from it.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarItemViews.h"
#include "platform/ui/View.h"

namespace ui {

class BarButtonItem;
class Button;

class Toolbar : public View {
 public:
  static constexpr double kHeight = 44;

  Toolbar();
  explicit Toolbar(const Rect& frame);
  ~Toolbar() override;

  const std::vector<std::shared_ptr<BarButtonItem>>& Items() const { return items_; }
  void SetItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  const std::optional<Color>& TintColor() const { return views_.Tint(); }
  void SetTintColor(std::optional<Color> tint);

  // The button that shows an item; null for a flexible space.
  std::shared_ptr<Button> ButtonForItem(const BarButtonItem& item) const;

  void LayoutSubviews() override;

 private:
  std::vector<std::shared_ptr<BarButtonItem>> items_;
  BarItemViews views_;
};

}  // namespace ui
