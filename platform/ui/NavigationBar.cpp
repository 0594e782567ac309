/*
 * Shows the top of its item stack. Refresh moves key-value observation to whichever item is now on
 * top, copies that item's title and the bar's title attributes into the label, hands the item's
 * left and right bar button items to views_ and asks for layout. A change to the observed item's
 * title or buttons comes back through ObserveValue into Refresh. LayoutSubviews puts each button
 * at its item's natural width against its edge, vertically centred, and fits the title between
 * them.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <utility>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace ui {

namespace {
constexpr double kEdge = 6;
constexpr double kButtonHeight = 30;
constexpr double kTitleFontSize = 17;
constexpr std::string_view kItemKeys[] = {NavigationItem::kTitleKey,
                                          NavigationItem::kLeftBarButtonItemKey,
                                          NavigationItem::kRightBarButtonItemKey};
}  // namespace

NavigationBar::NavigationBar() : NavigationBar(Rect(0, 0, 320, kHeight)) {}

NavigationBar::NavigationBar(const Rect& frame)
    : View(frame), titleLabel_(View::Create<Label>()), views_(*this, [this] { SetNeedsLayout(); }) {
  SetBackgroundColor(Color::White(0.97));
  titleLabel_->SetTextAlignment(TextAlignment::Center);
  Refresh();
}

// Stops observing the top item so that it keeps no registration for this bar once the bar is gone.
NavigationBar::~NavigationBar() { Observe(false); }

void NavigationBar::SetItems(std::vector<std::shared_ptr<NavigationItem>> items, bool /*animated*/) {
  items_ = std::move(items);
  // Null items are dropped, so a non-empty stack always has a real top item.
  std::erase(items_, nullptr);
  Refresh();
}

void NavigationBar::PushNavigationItem(std::shared_ptr<NavigationItem> item, bool /*animated*/) {
  if (!item) return;
  items_.push_back(std::move(item));
  Refresh();
}

std::shared_ptr<NavigationItem> NavigationBar::TopItem() const {
  return items_.empty() ? nullptr : items_.back();
}

void NavigationBar::SetTitleTextAttributes(const TextAttributes& attributes) {
  titleAttributes_ = attributes;
  Refresh();
}

std::shared_ptr<Button> NavigationBar::LeftButton() const {
  return observed_ && observed_->LeftBarButtonItem() ? views_.ButtonFor(*observed_->LeftBarButtonItem())
                                                     : nullptr;
}

std::shared_ptr<Button> NavigationBar::RightButton() const {
  return observed_ && observed_->RightBarButtonItem()
             ? views_.ButtonFor(*observed_->RightBarButtonItem())
             : nullptr;
}

void NavigationBar::Observe(bool start) {
  // With no top item there is nothing to add or remove.
  if (!observed_) return;
  // The same three keys are added and removed, so starting and stopping stay paired.
  for (const auto key : kItemKeys) {
    if (start) {
      observed_->AddObserver(*this, key);
    } else {
      observed_->RemoveObserver(*this, key);
    }
  }
}

void NavigationBar::ObserveValue(std::string_view /*keyPath*/, ns::Observable* /*object*/,
                                 const ns::ObservedChange& /*change*/, void* /*context*/) {
  Refresh();
}

void NavigationBar::Refresh() {
  const auto top = TopItem();
  // Switching only when the top item changes registers each key on an item once, not once per
  // refresh.
  if (top != observed_) {
    Observe(false);
    observed_ = top;
    Observe(true);
  }
  // No top item, or an item without a title, shows an empty title.
  titleLabel_->SetText(top ? top->Title().value_or(std::u16string()) : std::u16string());
  titleLabel_->SetFont(titleAttributes_.font.value_or(Font::System(kTitleFontSize)));
  titleLabel_->SetTextColor(titleAttributes_.textColor.value_or(Color::Black()));
  std::vector<std::shared_ptr<BarButtonItem>> buttons;
  // Either entry is null when the item has no button on that side.
  if (top) buttons = {top->LeftBarButtonItem(), top->RightBarButtonItem()};
  views_.SetItems(buttons);
  SetNeedsLayout();
}

void NavigationBar::LayoutSubviews() {
  // Not in the constructor: a view can take subviews only once something holds it.
  if (titleLabel_->Superview().get() != this) InsertSubviewAt(titleLabel_, 0);
  const Rect bounds = Bounds();
  // Centres the 30-point buttons: in a 44-point bar, y is 7.
  const double y = (bounds.Height() - kButtonHeight) / 2;
  double left = kEdge;
  double right = bounds.Width() - kEdge;
  if (const auto button = LeftButton()) {
    // The frame uses the item's natural width, not the button's own size.
    const double w = observed_->LeftBarButtonItem()->NaturalWidth();
    button->SetFrame(Rect(kEdge, y, w, kButtonHeight));
    left = kEdge + w;
  }
  if (const auto button = RightButton()) {
    const double w = observed_->RightBarButtonItem()->NaturalWidth();
    button->SetFrame(Rect(bounds.Width() - kEdge - w, y, w, kButtonHeight));
    right = bounds.Width() - kEdge - w;
  }
  // The title stays centred in the bar: it gets the width that both sides leave free.
  const double side = std::max(left, bounds.Width() - right) + kEdge;
  // Example: width 320, a 60-point left button and no right one give left 66 and right 314; side =
  // max(66, 6) + 6 = 72, so the title runs from x 72 with width 176, centred.
  titleLabel_->SetFrame(Rect(side, 0, std::max(bounds.Width() - 2 * side, 0.0), bounds.Height()));
}

}  // namespace ui
