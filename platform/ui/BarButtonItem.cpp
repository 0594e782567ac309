/*
 * Holds a bar item's values and reports each setter's change to observers under that setter's key,
 * which a bar uses to keep the item's button in step. NaturalWidth turns the title or image plus
 * the style's padding into a button width, and Click forwards a tap to the Clicked event.
 */
#include "platform/ui/BarButtonItem.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextStyle.h"

namespace ui {

namespace {
constexpr double kMinimumWidth = 30;
constexpr double kPlainPadding = 6;
constexpr double kBorderedPadding = 10;
constexpr double kDefaultFontSize = 15;

// The one place where a bar measures a title: one line in the item's font, as the bar draws it.
double TitleWidth(std::u16string_view title, const Font& font) {
  TextStyle style;
  style.font = font;
  return TextMeasurement::Measure(title, style).width;
}
}  // namespace

BarButtonItem::BarButtonItem(std::optional<std::u16string> title, BarButtonItemStyle style)
    : title_(std::move(title)), style_(style) {}

BarButtonItem::BarButtonItem(std::shared_ptr<ui::Image> image, BarButtonItemStyle style)
    : image_(std::move(image)), style_(style) {}

std::shared_ptr<BarButtonItem> BarButtonItem::FlexibleSpace() {
  auto item = std::make_shared<BarButtonItem>();
  item->flexibleSpace_ = true;
  return item;
}

void BarButtonItem::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  DidChangeValue(kTitleKey);
}

void BarButtonItem::SetImage(std::shared_ptr<ui::Image> image) {
  image_ = std::move(image);
  DidChangeValue(kImageKey);
}

void BarButtonItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  DidChangeValue(kEnabledKey);
}

void BarButtonItem::SetStyle(BarButtonItemStyle style) {
  style_ = style;
  DidChangeValue(kStyleKey);
}

void BarButtonItem::SetTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
  attributes_[state] = attributes;
  DidChangeValue(kTitleTextAttributesKey);
}

std::optional<TextAttributes> BarButtonItem::TitleTextAttributes(ControlState state) const {
  const auto it = attributes_.find(state);
  if (it == attributes_.end()) return std::nullopt;
  return it->second;
}

void BarButtonItem::Click() {
  // Disabled items and flexible spaces raise nothing, so a tap reaching such an item is ignored.
  if (!enabled_ || flexibleSpace_) return;
  clicked_.Raise(*this);
}

double BarButtonItem::NaturalWidth() const {
  if (flexibleSpace_) return 0;
  const double padding = style_ == BarButtonItemStyle::Plain ? kPlainPadding : kBorderedPadding;
  double content = 0;
  // A title wins over an image, and an empty title counts as none: an item with an empty title and
  // an image is measured by its image.
  if (title_ && !title_->empty()) {
    const auto attributes = TitleTextAttributes(ControlStates::Normal);
    // The normal state's font, or the 15-point system font, the same size BarItemViews gives a
    // title label whose attributes set no font.
    const Font font = attributes && attributes->font ? *attributes->font : Font::System(kDefaultFontSize);
    content = TitleWidth(*title_, font);
  } else if (image_) {
    content = image_->Size().width;
  }
  // Example: a Plain item whose title measures 12 gives 12 + 2 * 6 = 24, raised to the 30 minimum;
  // a Bordered one measuring 40 gives 40 + 20 = 60.
  return std::max(kMinimumWidth, content + 2 * padding);
}

std::any BarButtonItem::ValueForKey(std::string_view key) const {
  if (key == kTitleKey) return title_;
  if (key == kImageKey) return image_;
  if (key == kEnabledKey) return enabled_;
  if (key == kStyleKey) return style_;
  // Title text attributes are announced under their key but have no value here; they and unknown
  // keys give an empty std::any.
  return {};
}

}  // namespace ui
