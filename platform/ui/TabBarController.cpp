/*
 * Owns the child controllers, the index of the selected one and a bar made on first use.
 * SetViewControllers and SetSelectedIndex bracket each visible switch with both controllers' begin
 * and end appearance calls, swapping views in between through ShowSelectedView. Taps on the bar
 * come back through SetSelectedIndex. RefreshTabBarItems copies each controller's tab bar item
 * into the bar, and Layout keeps the bar and the selected view sized to the container.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ContainerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

std::shared_ptr<ViewController> TabBarController::SelectedViewController() const {
  // kNoSelection is the largest size_t, so it is always out of range and yields null.
  return selected_ < controllers_.size() ? controllers_[selected_] : nullptr;
}

void TabBarController::SetSelectedViewController(const std::shared_ptr<ViewController>& controller) {
  const auto it = std::find(controllers_.begin(), controllers_.end(), controller);
  if (it != controllers_.end()) {
    SetSelectedIndex(static_cast<std::size_t>(it - controllers_.begin()));
  }
}

std::shared_ptr<ui::TabBar> TabBarController::TabBar() {
  if (!tabBar_) {
    tabBar_ = View::Create<ui::TabBar>(BarFrame());
    tabBar_->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleTopMargin);
    // The callback holds the controller weakly, because the controller holds the bar; a strong
    // capture would keep both alive.
    tabBar_->SetOnSelect([weak = weak_from_this()](std::size_t index) {
      if (const auto self = weak.lock()) {
        static_cast<TabBarController*>(self.get())->SetSelectedIndex(index);
      }
    });
    // Fills the bar from controllers that may have been set before it existed.
    RefreshTabBarItems();
  }
  return tabBar_;
}

Rect TabBarController::BarFrame() const {
  const Rect bounds = IsViewLoaded() ? ViewIfLoaded()->Bounds() : Screen::Main().Bounds();
  // A 320 by 480 container gives a bar at (0, 431, 320, 49).
  return Rect(0, bounds.Height() - ui::TabBar::kHeight, bounds.Width(), ui::TabBar::kHeight);
}

void TabBarController::SetViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  // The old selection and the on-screen state are read before the list is replaced.
  const auto oldSelected = SelectedViewController();
  const bool onScreen = AppearanceState() == Appearance::Appeared;
  const auto old = std::move(controllers_);
  controllers_ = std::move(controllers);
  // The index is kept while in range, otherwise it becomes the first tab, or none for an empty
  // list: index 3 with a new list of two becomes 0.
  selected_ = controllers_.empty() ? kNoSelection : (selected_ < controllers_.size() ? selected_ : 0);
  const auto newSelected = SelectedViewController();
  // Callbacks run only when a different controller object ends up selected while this one is
  // loaded and on screen.
  const bool switched = IsViewLoaded() && onScreen && newSelected != oldSelected;
  if (switched && oldSelected) oldSelected->BeginAppearanceTransition(false, false);
  if (switched && newSelected) newSelected->BeginAppearanceTransition(true, false);
  for (const auto& controller : old) {
    // Controllers kept in the new list stay as they are; only dropped ones lose their view (when
    // it is inside this container) and their parent.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) continue;
    if (const auto view = controller->ViewIfLoaded(); view && IsViewLoaded() &&
                                                       view->IsDescendantOfView(ViewIfLoaded().get())) {
      view->RemoveFromSuperview();
    }
    controller->WillMoveToParentViewController(nullptr);
    controller->RemoveFromParentViewController();
  }
  for (const auto& controller : controllers_) {
    if (controller->ParentViewController().get() == this) continue;
    AddChildViewController(controller);
    controller->DidMoveToParentViewController(this);
  }
  RefreshTabBarItems();
  if (IsViewLoaded()) ShowSelectedView();
  if (switched && oldSelected) oldSelected->EndAppearanceTransition();
  if (switched && newSelected) newSelected->EndAppearanceTransition();
}

void TabBarController::SetSelectedIndex(std::size_t index) {
  if (index >= controllers_.size() || index == selected_) return;
  const auto old = SelectedViewController();
  const auto next = controllers_[index];
  selected_ = index;
  // The bar follows even before the view is loaded; without a view only the index is stored, and
  // LoadView shows the selected view later.
  if (tabBar_) tabBar_->SetSelectedItem(next->TabBarItem());
  if (!IsViewLoaded()) return;
  const bool onScreen = AppearanceState() == Appearance::Appeared;
  if (onScreen && old) old->BeginAppearanceTransition(false, false);
  if (onScreen) next->BeginAppearanceTransition(true, false);
  ShowSelectedView();
  if (onScreen && old) old->EndAppearanceTransition();
  if (onScreen) next->EndAppearanceTransition();
}

void TabBarController::RefreshTabBarItems() {
  if (!tabBar_) return;
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  items.reserve(controllers_.size());
  for (const auto& controller : controllers_) items.push_back(controller->TabBarItem());
  tabBar_->SetItems(std::move(items));
  const auto selected = SelectedViewController();
  tabBar_->SetSelectedItem(selected ? selected->TabBarItem() : nullptr);
}

void TabBarController::ShowSelectedView() {
  const auto container = ViewIfLoaded();
  const auto selected = SelectedViewController();
  for (const auto& controller : controllers_) {
    if (controller == selected) continue;
    if (const auto view = controller->ViewIfLoaded(); view && view->Superview() == container) {
      view->RemoveFromSuperview();
    }
  }
  if (!selected) return;
  const auto view = selected->View();
  view->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  view->SetFrame(container->Bounds());
  // The view is inserted below the bar so the bar stays on top; this needs the container loaded,
  // which every caller ensures.
  if (view->Superview() != container) container->InsertSubviewBelow(view, TabBar().get());
}

void TabBarController::LoadView() {
  auto view = ContainerView::For(*this, &TabBarController::Layout, Screen::Main().Bounds());
  // The view is set before the bar is placed, so BarFrame measures the container rather than the
  // screen.
  SetView(view);
  const auto bar = TabBar();
  bar->SetFrame(BarFrame());
  view->AddSubview(bar);
  ShowSelectedView();
}

void TabBarController::Layout() {
  if (tabBar_) tabBar_->SetFrame(BarFrame());
  const auto selected = SelectedViewController();
  if (selected && selected->IsViewLoaded() && selected->ViewIfLoaded()->Superview() == ViewIfLoaded()) {
    selected->ViewIfLoaded()->SetFrame(ViewIfLoaded()->Bounds());
  }
}

bool TabBarController::ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) {
  const auto selected = SelectedViewController();
  // Rotation follows the selected controller; with none, the base class decides.
  return selected ? selected->ShouldAutorotateToInterfaceOrientation(orientation)
                  : ViewController::ShouldAutorotateToInterfaceOrientation(orientation);
}

}  // namespace ui
