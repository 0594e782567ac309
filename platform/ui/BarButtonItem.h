#pragma once
// An item of a toolbar or a navigation bar: title, image, enabled, style and title text attributes
// per control state, or a flexible space. An item is not a view: the bar that shows it makes a
// button for it and keeps the button in step (every setter is observable under its key). A tap on
// that button raises Clicked, unless the item is disabled.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/Event.h"
#include "platform/ns/Observable.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/TextAttributes.h"

namespace ui {

class Image;

// The phone's values.
enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

class BarButtonItem : public ns::Observable {
 public:
  static constexpr std::string_view kTitleKey = "title";
  static constexpr std::string_view kImageKey = "image";
  static constexpr std::string_view kEnabledKey = "enabled";
  static constexpr std::string_view kStyleKey = "style";
  static constexpr std::string_view kTitleTextAttributesKey = "titleTextAttributes";

  using ClickedEvent = ns::Event<BarButtonItem&>;

  BarButtonItem() = default;
  BarButtonItem(std::optional<std::u16string> title, BarButtonItemStyle style);
  BarButtonItem(std::shared_ptr<ui::Image> image, BarButtonItemStyle style);
  // A space that shares a bar's free width equally with the bar's other flexible spaces; one
  // item may stand in several places.
  static std::shared_ptr<BarButtonItem> FlexibleSpace();
  bool IsFlexibleSpace() const { return flexibleSpace_; }

  const std::optional<std::u16string>& Title() const { return title_; }
  void SetTitle(std::optional<std::u16string> title);
  const std::shared_ptr<ui::Image>& Image() const { return image_; }
  void SetImage(std::shared_ptr<ui::Image> image);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  BarButtonItemStyle Style() const { return style_; }
  void SetStyle(BarButtonItemStyle style);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  void SetTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  // None when nothing was set for the state.
  std::optional<TextAttributes> TitleTextAttributes(ControlState state) const;

  ClickedEvent& Clicked() { return clicked_; }
  // What a tap on the item's button does.
  void Click();

  // The width a bar gives the item's button: its title in its font, or its image, with the
  // style's padding.
  double NaturalWidth() const;

  std::any ValueForKey(std::string_view key) const override;

 private:
  std::optional<std::u16string> title_;
  std::shared_ptr<ui::Image> image_;
  std::map<ControlState, TextAttributes> attributes_;
  ClickedEvent clicked_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  int tag_ = 0;
  bool enabled_ = true;
  bool flexibleSpace_ = false;
};

}  // namespace ui
