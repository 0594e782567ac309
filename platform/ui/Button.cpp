/*
 * Keeps titles, title colours, shadow colours and images in per-state maps. ForState resolves a
 * state to its own entry or the normal one. UpdateTitleLabel pushes the resolved title, colour and
 * shadow into the title label after every title setter and every state change. Images and the
 * image tint only mark the button for redraw.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr double kTitleFontSize = 15;
// The tint of the system kind's titles.
constexpr Color kSystemTint = Color::Rgba(0, 122.0 / 255, 1);
}  // namespace

// The label becomes a subview in WithType, or at the first layout for a button made otherwise.
Button::Button(ui::ButtonType type) : type_(type), titleLabel_(View::Create<Label>()) {
  titleLabel_->SetFont(Font::System(kTitleFontSize));
  titleLabel_->SetTextAlignment(TextAlignment::Center);
  titleLabel_->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  // Only the normal state gets a default colour, the system tint for System and white for Custom;
  // other states fall back to it.
  titleColors_[ControlStates::Normal] =
      type == ui::ButtonType::System ? kSystemTint : Color::WhiteColor();
  UpdateTitleLabel();
}

std::shared_ptr<Button> Button::WithType(ui::ButtonType type) {
  auto button = View::Create<Button>(type);
  button->AddSubview(button->titleLabel_);
  return button;
}

template <typename T>
std::optional<T> Button::ForState(const std::map<ControlState, T>& values, ControlState state) {
  // Example: with a title set only for Normal, a Highlighted lookup misses and returns the Normal
  // title; with no title set, none.
  if (const auto it = values.find(state); it != values.end()) return it->second;
  if (const auto it = values.find(ControlStates::Normal); it != values.end()) return it->second;
  return std::nullopt;
}

void Button::SetTitle(std::optional<std::u16string> title, ControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    titles_.erase(state);
  }
  UpdateTitleLabel();
}

std::optional<std::u16string> Button::TitleForState(ControlState state) const {
  return ForState(titles_, state);
}

void Button::SetTitleColor(std::optional<Color> color, ControlState state) {
  if (color) {
    titleColors_[state] = *color;
  } else {
    titleColors_.erase(state);
  }
  UpdateTitleLabel();
}

std::optional<Color> Button::TitleColorForState(ControlState state) const {
  return ForState(titleColors_, state);
}

void Button::SetTitleShadowColor(std::optional<Color> color, ControlState state) {
  if (color) {
    titleShadowColors_[state] = *color;
  } else {
    titleShadowColors_.erase(state);
  }
  UpdateTitleLabel();
}

std::optional<Color> Button::TitleShadowColorForState(ControlState state) const {
  return ForState(titleShadowColors_, state);
}

const Size& Button::TitleShadowOffset() const { return titleLabel_->ShadowOffset(); }

void Button::SetTitleShadowOffset(const Size& offset) { titleLabel_->SetShadowOffset(offset); }

void Button::SetImage(std::shared_ptr<ui::Image> image, ControlState state) {
  if (image) {
    images_[state] = std::move(image);
  } else {
    images_.erase(state);
  }
  SetNeedsDisplay();
}

void Button::SetImageTintColor(std::optional<Color> tint) {
  // An unchanged tint skips the redraw.
  if (imageTint_ == tint) return;
  imageTint_ = tint;
  SetNeedsDisplay();
}

std::shared_ptr<ui::Image> Button::ImageForState(ControlState state) const {
  return ForState(images_, state).value_or(nullptr);
}

void Button::StateDidChange() { UpdateTitleLabel(); }

void Button::UpdateTitleLabel() {
  titleLabel_->SetText(CurrentTitle().value_or(std::u16string()));
  // When no state resolves a colour, the label is white.
  titleLabel_->SetTextColor(TitleColorForState(State()).value_or(Color::WhiteColor()));
  titleLabel_->SetShadowColor(TitleShadowColorForState(State()));
}

void Button::LayoutSubviews() {
  // Adds the label again if it was removed or never added, then makes it fill the button.
  if (titleLabel_->Superview().get() != this) AddSubview(titleLabel_);
  titleLabel_->SetFrame(Bounds());
}

}  // namespace ui
