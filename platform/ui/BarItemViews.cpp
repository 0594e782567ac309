/*
 * Keeps one Entry per bar item, in the bar's order, pairing the item with a custom button on the
 * bar. SetItems rebuilds the list, reuses the buttons of items still shown and observes each shown
 * item's five keys, so ObserveValue can restyle the button and call onChange. Restyle derives the
 * whole look from the item, its normal-state attributes and the tint. Unobserve runs before the
 * entries are replaced and in the destructor, so no item keeps this object as an observer.
 */
#include "platform/ui/BarItemViews.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr Color kDefaultTint = Color::Rgba(0, 122.0 / 255, 1);
constexpr double kTitleFontSize = 15;
constexpr std::array<std::string_view, 5> kKeys{
    BarButtonItem::kTitleKey, BarButtonItem::kImageKey, BarButtonItem::kEnabledKey,
    BarButtonItem::kStyleKey, BarButtonItem::kTitleTextAttributesKey};
}  // namespace

BarItemViews::BarItemViews(View& bar, std::function<void()> onChange)
    : bar_(bar), onChange_(std::move(onChange)) {}

BarItemViews::~BarItemViews() { Unobserve(); }

void BarItemViews::Unobserve() {
  for (const auto& entry : entries_) {
    // Only entries with a button were observed; null items and flexible spaces never are.
    if (!entry.button) continue;
    for (const auto key : kKeys) entry.item->RemoveObserver(*this, key);
  }
}

void BarItemViews::SetItems(const std::vector<std::shared_ptr<BarButtonItem>>& items) {
  Unobserve();
  // The old entries are kept until the end, so their buttons can be reused and the leftover ones
  // removed after the new ones are placed.
  std::vector<Entry> old = std::move(entries_);
  entries_.clear();
  for (const auto& item : items) {
    Entry entry{item, nullptr};
    if (!item) {
      entries_.push_back(std::move(entry));  // keeps the indexes of the bar's list
      continue;
    }
    if (!item->IsFlexibleSpace()) {
      // The item keeps its button while it stays on the bar.
      for (auto& previous : old) {
        // An item listed twice takes its old button once; at its second place that button has
        // already been moved out, so the item gets a new button there.
        if (previous.item == item && previous.button) {
          entry.button = std::move(previous.button);
          break;
        }
      }
      if (!entry.button) {
        entry.button = Button::WithType(ButtonType::Custom);
        entry.button->AddTarget(this, ControlEvent::TouchUpInside,
                                [weak = std::weak_ptr<BarButtonItem>(item)](Control&) {
                                  if (const auto clicked = weak.lock()) clicked->Click();
                                });
      }
      for (const auto key : kKeys) item->AddObserver(*this, key);
      // Reused buttons are already subviews of the bar and are not added again.
      if (entry.button->Superview().get() != &bar_) bar_.AddSubview(entry.button);
      Restyle(entry);
    }
    entries_.push_back(std::move(entry));
  }
  // Reused buttons were moved out of the old entries, so only the buttons of items no longer shown
  // are left here to leave the bar.
  for (const auto& previous : old) {
    if (previous.button) previous.button->RemoveFromSuperview();
  }
}

std::shared_ptr<Button> BarItemViews::ButtonAt(std::size_t index) const {
  return index < entries_.size() ? entries_[index].button : nullptr;
}

std::shared_ptr<Button> BarItemViews::ButtonFor(const BarButtonItem& item) const {
  for (const auto& entry : entries_) {
    if (entry.item.get() == &item) return entry.button;
  }
  return nullptr;
}

void BarItemViews::SetTint(std::optional<Color> tint) {
  tint_ = tint;
  for (const auto& entry : entries_) {
    if (entry.button) Restyle(entry);
  }
}

void BarItemViews::ObserveValue(std::string_view /*keyPath*/, ns::Observable* object,
                                const ns::ObservedChange& /*change*/, void* /*context*/) {
  for (const auto& entry : entries_) {
    // Every entry of the changed item is restyled, since one item may stand at several indexes.
    if (entry.button && entry.item.get() == object) Restyle(entry);
  }
  if (onChange_) onChange_();
}

void BarItemViews::Restyle(const Entry& entry) const {
  const BarButtonItem& item = *entry.item;
  Button& button = *entry.button;
  const Color tint = tint_.value_or(kDefaultTint);
  const auto attributes = item.TitleTextAttributes(ControlStates::Normal);
  const bool done = item.Style() == BarButtonItemStyle::Done;
  // Done items get white titles on a tint-filled background; a text colour in the item's
  // attributes overrides either choice. The disabled colour keeps that colour's hue: an opaque
  // title gives alpha 0.35.
  Color title = done ? Color::WhiteColor() : tint;
  if (attributes && attributes->textColor) title = *attributes->textColor;
  button.SetTitle(item.Title().value_or(std::u16string()), ControlStates::Normal);
  button.SetTitleColor(title, ControlStates::Normal);
  button.SetTitleColor(title.WithAlpha(title.alpha * 0.35), ControlStates::Disabled);
  button.TitleLabel()->SetFont(attributes && attributes->font ? *attributes->font
                                                              : Font::System(kTitleFontSize));
  button.SetImage(item.Image(), ControlStates::Normal);
  // The bar's tint colours the images' shapes as it does the titles; without one set, an image
  // keeps its own colours.
  button.SetImageTintColor(tint_ ? std::optional<Color>(done ? Color::WhiteColor() : *tint_)
                                 : std::nullopt);
  button.SetEnabled(item.Enabled());
  // Disabled items with an image are faded as a whole, because the disabled title colour does not
  // dim an image; items without one rely on the title colour alone.
  button.SetAlpha(item.Enabled() || !item.Image() ? 1 : 0.35);
  auto& layer = button.Layer();
  switch (item.Style()) {
    case BarButtonItemStyle::Plain:
      layer.SetBorderWidth(0);
      button.SetBackgroundColor(std::nullopt);
      break;
    case BarButtonItemStyle::Bordered:
      layer.SetBorderWidth(1);
      layer.SetBorderColor(tint);
      layer.SetCornerRadius(5);
      button.SetBackgroundColor(std::nullopt);
      break;
    case BarButtonItemStyle::Done:
      layer.SetBorderWidth(0);
      layer.SetCornerRadius(5);
      button.SetBackgroundColor(tint);
      break;
  }
}

}  // namespace ui
