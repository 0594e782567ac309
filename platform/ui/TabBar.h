#pragma once
// The bar of tab buttons at the bottom of a tab bar controller, 49 points high, one item per
// controller in equal widths, on a light background. Each item is drawn through a view of its
// own: its image over its title, the title in the item's title text attributes for the normal
// state (the system font at 10 points by default); the selected item's title and image (its
// shape, as a template) are tinted. The views follow the items' changes. A tap on an item selects
// it.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ns/Observer.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView;
class Label;
class TabBarItem;

class TabBar : public View, private ns::Observer {
 public:
  static constexpr double kHeight = 49;

  TabBar();
  explicit TabBar(const Rect& frame);
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& Items() const { return items_; }
  void SetItems(std::vector<std::shared_ptr<TabBarItem>> items);
  std::shared_ptr<TabBarItem> SelectedItem() const { return selected_; }
  void SetSelectedItem(std::shared_ptr<TabBarItem> item);
  // Where item i is drawn and touched, in the bar's coordinates.
  Rect ItemFrame(std::size_t index) const;
  const Color& TintColor() const { return tint_; }
  void SetTintColor(const Color& tint);

  // The view that draws item i, its image view and its title label (null past the end).
  std::shared_ptr<View> ItemView(std::size_t index) const;
  std::shared_ptr<ImageView> ItemImageView(std::size_t index) const;
  std::shared_ptr<Label> ItemTitleLabel(std::size_t index) const;

  // Told when a tap selects an item (by the tab bar controller).
  void SetOnSelect(std::function<void(std::size_t index)> onSelect) { onSelect_ = std::move(onSelect); }

  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  // The bar takes its own touches: they never reach the views behind it.
  void TouchesBegan(const TouchList&, const TouchEvent&) override {}
  void TouchesMoved(const TouchList&, const TouchEvent&) override {}
  void TouchesCancelled(const TouchList&, const TouchEvent&) override {}

  void LayoutSubviews() override;

 private:
  struct ItemViews {
    std::shared_ptr<View> view;
    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> title;
  };
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override;
  void Observe(bool start);
  void Restyle();

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::shared_ptr<TabBarItem> selected_;
  std::vector<ItemViews> views_;
  Color tint_ = Color::Rgba(0, 122.0 / 255, 1);
  std::function<void(std::size_t)> onSelect_;
};

}  // namespace ui
