#pragma once
// The bar at the top of a screen, 44 points high: a stack of navigation items whose top item it
// shows, its title centred in a label in the bar's title text attributes (the system font at 17
// points, black, by default) between the item's left and right buttons, on a light background.
// A navigation controller reads, hides and shows it; a screen may also have one of its own.

#include <memory>
#include <vector>

#include "platform/ns/Observer.h"
#include "platform/ui/BarItemViews.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace ui {

class Button;
class Label;
class NavigationItem;

class NavigationBar : public View, private ns::Observer {
 public:
  static constexpr double kHeight = 44;

  NavigationBar();
  explicit NavigationBar(const Rect& frame);
  ~NavigationBar() override;

  // Bottom to top: the first item is the bottom one.
  const std::vector<std::shared_ptr<NavigationItem>>& Items() const { return items_; }
  void SetItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
  void PushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated = false);
  std::shared_ptr<NavigationItem> TopItem() const;

  const TextAttributes& TitleTextAttributes() const { return titleAttributes_; }
  void SetTitleTextAttributes(const TextAttributes& attributes);

  // The label that shows the top item's title, and the buttons of its bar items.
  const std::shared_ptr<Label>& TitleLabel() const { return titleLabel_; }
  std::shared_ptr<Button> LeftButton() const;
  std::shared_ptr<Button> RightButton() const;

  void LayoutSubviews() override;

 private:
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override;
  void Observe(bool start);
  void Refresh();

  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::shared_ptr<NavigationItem> observed_;
  TextAttributes titleAttributes_;
  std::shared_ptr<Label> titleLabel_;
  BarItemViews views_;
};

}  // namespace ui
