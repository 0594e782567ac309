#pragma once
// A push button: titles, title colours and images per control state (a state without its own
// falls back to the normal one), shown by a title label inside it. The custom kind draws nothing
// else; its title is white unless told otherwise.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

namespace ui {

class Image;
class Label;

enum class ButtonType { Custom = 0, System = 1 };

class Button : public Control {
 public:
  explicit Button(ui::ButtonType type = ui::ButtonType::Custom);
  static std::shared_ptr<Button> WithType(ui::ButtonType type);

  ui::ButtonType ButtonType() const { return type_; }

  void SetTitle(std::optional<std::u16string> title, ControlState state);
  std::optional<std::u16string> TitleForState(ControlState state) const;
  std::optional<std::u16string> CurrentTitle() const { return TitleForState(State()); }
  void SetTitleColor(std::optional<Color> color, ControlState state);
  std::optional<Color> TitleColorForState(ControlState state) const;
  // The title label's shadow: a colour per state, one offset for all.
  void SetTitleShadowColor(std::optional<Color> color, ControlState state);
  std::optional<Color> TitleShadowColorForState(ControlState state) const;
  const Size& TitleShadowOffset() const;
  void SetTitleShadowOffset(const Size& offset);
  void SetImage(std::shared_ptr<ui::Image> image, ControlState state);
  std::shared_ptr<ui::Image> ImageForState(ControlState state) const;
  std::shared_ptr<ui::Image> CurrentImage() const { return ImageForState(State()); }
  // With a tint the image is a template: its shape is painted in the tint, in every state (a
  // bar's tint, given to its items' images). None: the image's own colours.
  const std::optional<Color>& ImageTintColor() const { return imageTint_; }
  void SetImageTintColor(std::optional<Color> tint);

  // The label that shows the current title; its font is the button's font.
  const std::shared_ptr<Label>& TitleLabel() const { return titleLabel_; }

  void LayoutSubviews() override;

 protected:
  void StateDidChange() override;

 private:
  template <typename T>
  static std::optional<T> ForState(const std::map<ControlState, T>& values, ControlState state);
  void UpdateTitleLabel();

  ui::ButtonType type_;
  std::shared_ptr<Label> titleLabel_;
  std::map<ControlState, std::u16string> titles_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, Color> titleShadowColors_;
  std::map<ControlState, std::shared_ptr<ui::Image>> images_;
  std::optional<Color> imageTint_;
};

}  // namespace ui
