#pragma once
// One item of a tab bar: title, image, tag and title text attributes per control state. Title,
// image and title text attributes are observable under the keys "title", "image" and
// "titleTextAttributes".

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns/Observable.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/TextAttributes.h"

namespace ui {

class Image;

class TabBarItem : public ns::Observable {
 public:
  static constexpr std::string_view kTitleKey = "title";
  static constexpr std::string_view kImageKey = "image";
  static constexpr std::string_view kTitleTextAttributesKey = "titleTextAttributes";

  TabBarItem() = default;
  TabBarItem(std::optional<std::u16string> title, std::shared_ptr<ui::Image> image, int tag);

  const std::optional<std::u16string>& Title() const { return title_; }
  void SetTitle(std::optional<std::u16string> title);
  const std::shared_ptr<ui::Image>& Image() const { return image_; }
  void SetImage(std::shared_ptr<ui::Image> image);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  void SetTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  // None when nothing was set for the state.
  std::optional<TextAttributes> TitleTextAttributes(ControlState state) const;

  std::any ValueForKey(std::string_view key) const override;

 private:
  std::optional<std::u16string> title_;
  std::shared_ptr<ui::Image> image_;
  int tag_ = 0;
  std::map<ControlState, TextAttributes> attributes_;
};

}  // namespace ui
