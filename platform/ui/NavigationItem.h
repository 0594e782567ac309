#pragma once
// What a navigation bar shows for one level: a title and a left and a right bar button item.
// Observable under the keys "title", "leftBarButtonItem" and "rightBarButtonItem".

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/Observable.h"

namespace ui {

class BarButtonItem;

class NavigationItem : public ns::Observable {
 public:
  static constexpr std::string_view kTitleKey = "title";
  static constexpr std::string_view kLeftBarButtonItemKey = "leftBarButtonItem";
  static constexpr std::string_view kRightBarButtonItemKey = "rightBarButtonItem";

  NavigationItem() = default;
  explicit NavigationItem(std::optional<std::u16string> title) : title_(std::move(title)) {}

  const std::optional<std::u16string>& Title() const { return title_; }
  void SetTitle(std::optional<std::u16string> title);
  const std::shared_ptr<BarButtonItem>& LeftBarButtonItem() const { return left_; }
  void SetLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::shared_ptr<BarButtonItem>& RightBarButtonItem() const { return right_; }
  void SetRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

  std::any ValueForKey(std::string_view key) const override;

 private:
  std::optional<std::u16string> title_;
  std::shared_ptr<BarButtonItem> left_;
  std::shared_ptr<BarButtonItem> right_;
};

}  // namespace ui
