/*
 * Holds one tab's title, image, tag and per-state title attributes. Each setter except SetTag
 * stores the value, advances DisplayGeneration and notifies observers under its key, which is what
 * a tab bar restyles on.
 */
#include "platform/ui/TabBarItem.h"

#include <utility>

#include "platform/ui/DisplayGeneration.h"

namespace ui {

TabBarItem::TabBarItem(std::optional<std::u16string> title, std::shared_ptr<ui::Image> image,
                       int tag)
    : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

void TabBarItem::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  DisplayGeneration::Advance();
  DidChangeValue(kTitleKey);
}

void TabBarItem::SetImage(std::shared_ptr<ui::Image> image) {
  image_ = std::move(image);
  DisplayGeneration::Advance();
  DidChangeValue(kImageKey);
}

void TabBarItem::SetTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
  attributes_[state] = attributes;
  DisplayGeneration::Advance();
  DidChangeValue(kTitleTextAttributesKey);
}

std::optional<TextAttributes> TabBarItem::TitleTextAttributes(ControlState state) const {
  const auto it = attributes_.find(state);
  // There are no attributes for this state, even when another state has some.
  if (it == attributes_.end()) return std::nullopt;
  return it->second;
}

std::any TabBarItem::ValueForKey(std::string_view key) const {
  if (key == kTitleKey) return title_;
  if (key == kImageKey) return image_;
  // Attributes are not served here; any other key gives an empty value.
  return {};
}

}  // namespace ui
