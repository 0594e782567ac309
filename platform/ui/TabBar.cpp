/*
 * Observes each item's title, image and title text attributes, and on any change restyles a
 * parallel list of per-item views and lays them out again. Restyle keeps one view set per item and
 * sets its image, text, font and colours. LayoutSubviews attaches those views in equal-width
 * columns. A tap is mapped to a column by ItemFrame and handed to the select callback; the bar
 * changes no selection by itself.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/DisplayGeneration.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {
constexpr double kTitleFontSize = 10;
constexpr double kTitleHeight = 14;
constexpr double kImageTop = 4;
constexpr double kImageSide = 30;
constexpr Color kUnselected = Color::White(0.57);
// These are the keys observed on each item; Observe adds and removes exactly these.
constexpr std::string_view kItemKeys[] = {TabBarItem::kTitleKey, TabBarItem::kImageKey,
                                          TabBarItem::kTitleTextAttributesKey};
}  // namespace

TabBar::TabBar() : TabBar(Rect(0, 0, 320, kHeight)) {}

TabBar::TabBar(const Rect& frame) : View(frame) { SetBackgroundColor(Color::White(0.97)); }

// Detaches from every item so that no item notifies a destroyed bar.
TabBar::~TabBar() { Observe(false); }

void TabBar::Observe(bool start) {
  for (const auto& item : items_) {
    if (!item) continue;
    for (const auto key : kItemKeys) {
      if (start) {
        item->AddObserver(*this, key);
      } else {
        item->RemoveObserver(*this, key);
      }
    }
  }
}

void TabBar::SetItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  // The old items stop being observed before they are replaced; otherwise they would keep the bar
  // as an observer.
  Observe(false);
  items_ = std::move(items);
  Observe(true);
  DisplayGeneration::Advance();
  Restyle();
  SetNeedsLayout();
}

void TabBar::SetSelectedItem(std::shared_ptr<TabBarItem> item) {
  // Restyle matches this by pointer, so an item not among the items highlights none.
  selected_ = std::move(item);
  DisplayGeneration::Advance();
  Restyle();
}

void TabBar::SetTintColor(const Color& tint) {
  tint_ = tint;
  Restyle();
}

Rect TabBar::ItemFrame(std::size_t index) const {
  if (items_.empty()) return kRectZero;
  // With bounds 320 wide and 4 items each column is 80, so item 2 sits at x = 160. The index is
  // not checked, so one past the end lies beyond the right edge.
  const double width = Bounds().Width() / static_cast<double>(items_.size());
  return Rect(width * static_cast<double>(index), 0, width, Bounds().Height());
}

std::shared_ptr<View> TabBar::ItemView(std::size_t index) const {
  return index < views_.size() ? views_[index].view : nullptr;
}

std::shared_ptr<ImageView> TabBar::ItemImageView(std::size_t index) const {
  return index < views_.size() ? views_[index].image : nullptr;
}

std::shared_ptr<Label> TabBar::ItemTitleLabel(std::size_t index) const {
  return index < views_.size() ? views_[index].title : nullptr;
}

void TabBar::ObserveValue(std::string_view /*keyPath*/, ns::Observable* /*object*/,
                          const ns::ObservedChange& /*change*/, void* /*context*/) {
  // Any observed change restyles and relays out, since a new image can change the image frame.
  Restyle();
  SetNeedsLayout();
}

// One view per item, kept while the item count stays; the views take no touches, so that a tap
// reaches the bar.
void TabBar::Restyle() {
  while (views_.size() > items_.size()) {
    views_.back().view->RemoveFromSuperview();
    views_.pop_back();
  }
  while (views_.size() < items_.size()) {
    ItemViews views{View::Create(), View::Create<ImageView>(), View::Create<Label>()};
    views.view->SetUserInteractionEnabled(false);
    views.image->SetContentMode(ContentMode::Center);
    views.title->SetTextAlignment(TextAlignment::Center);
    views_.push_back(std::move(views));
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& item = items_[i];
    const auto& views = views_[i];
    // A null item gets no image, an empty title and the default font.
    const auto attributes = item ? item->TitleTextAttributes(ControlStates::Normal) : std::nullopt;
    const bool selected = item && item == selected_;
    views.image->SetImage(item ? item->Image() : nullptr);
    views.title->SetText(item ? item->Title().value_or(std::u16string()) : std::u16string());
    views.title->SetFont(attributes && attributes->font ? *attributes->font
                                                        : Font::System(kTitleFontSize));
    // The selected item always takes the tint, ahead of any text colour in its attributes; the
    // others take that text colour, or a grey.
    const Color titleColor = selected                                ? tint_
                             : attributes && attributes->textColor ? *attributes->textColor
                                                                   : kUnselected;
    views.title->SetTextColor(titleColor);
    // The selected item's image in its title's colour, the others as they are, faded.
    views.image->SetTintColor(selected ? std::optional<Color>(titleColor) : std::nullopt);
    views.image->SetAlpha(selected ? 1 : 0.6);
  }
}

void TabBar::LayoutSubviews() {
  for (std::size_t i = 0; i < views_.size(); ++i) {
    const auto& views = views_[i];
    if (views.view->Superview().get() != this) AddSubview(views.view);
    if (views.image->Superview() != views.view) views.view->AddSubview(views.image);
    if (views.title->Superview() != views.view) views.view->AddSubview(views.title);
    const Rect frame = ItemFrame(i);
    views.view->SetFrame(frame);
    const auto& image = views.image->Image();
    const Size size = image ? image->Size() : Size{kImageSide, kImageSide};
    const double w = std::min(size.width, kImageSide);
    // Each side is capped at 30; an image larger on either side is scaled to fit, and a smaller
    // one is centred at its own size. A 50 by 20 image gets a 30 by 20 frame, at x = 25 in an
    // 80-wide column.
    const double h = std::min(size.height, kImageSide);
    views.image->SetContentMode(size.width > kImageSide || size.height > kImageSide
                                    ? ContentMode::ScaleAspectFit
                                    : ContentMode::Center);
    views.image->SetFrame(Rect((frame.Width() - w) / 2, kImageTop, w, h));
    // The title is 14 high and sits 2 above the bottom: y = 49 - 14 - 2 = 33 in a 49-high bar.
    views.title->SetFrame(Rect(0, frame.Height() - kTitleHeight - 2, frame.Width(), kTitleHeight));
  }
}

void TabBar::TouchesEnded(const TouchList& touches, const TouchEvent& /*event*/) {
  if (touches.empty() || items_.empty()) return;
  const Point p = touches.front()->LocationInView(this);
  if (!Bounds().Contains(p)) return;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The first column holding the point wins. Nothing is sent when no callback is set, and a tap
    // on the already-selected item is still reported.
    if (!ItemFrame(i).Contains(p)) continue;
    if (onSelect_) onSelect_(i);
    return;
  }
}

}  // namespace ui
