/*
 * Each setter stores its value and then reports the change under its key, so an observer such as a
 * navigation bar can read the new value. ValueForKey returns the stored value boxed by key, and an
 * empty std::any for any other key.
 */
#include "platform/ui/NavigationItem.h"

#include <utility>

namespace ui {

void NavigationItem::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  DidChangeValue(kTitleKey);
}

void NavigationItem::SetLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  left_ = std::move(item);
  DidChangeValue(kLeftBarButtonItemKey);
}

void NavigationItem::SetRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_ = std::move(item);
  DidChangeValue(kRightBarButtonItemKey);
}

std::any NavigationItem::ValueForKey(std::string_view key) const {
  // Boxes the optional itself, so the result holds an optional, not a string.
  if (key == kTitleKey) return title_;
  if (key == kLeftBarButtonItemKey) return left_;
  if (key == kRightBarButtonItemKey) return right_;
  return {};
}

}  // namespace ui
