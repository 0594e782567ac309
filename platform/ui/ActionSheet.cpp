/*
 * Keeps the title and button titles as plain data and rebuilds every subview from them in
 * BuildSubviews, both when the sheet is shown and whenever a setter changes it while visible. The
 * rebuild sizes the sheet to its content and pins it to the bottom of the main screen.
 * LayoutSubviews then stacks the title, the ordinary buttons in added order, and the cancel button
 * after a gap. Show slides the built sheet up from just below the screen into its modal window; a
 * button tap reaches ClickButton through a weakly captured closure.
 */
#include "platform/ui/ActionSheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Inset between the sheet's edges and its title and buttons, on every side.
constexpr double kMargin = 8;
// Least height of the title band; taller titles grow past it.
constexpr double kTitleHeight = 40;
// Space around the title's lines, and between the cancel button and the others.
constexpr double kGap = 6;
constexpr Color kButtonTint = Color::Rgba(0, 122.0 / 255, 1);
constexpr Color kDestructive = Color::Rgba(1, 59.0 / 255, 48.0 / 255);
}  // namespace

ActionSheet::ActionSheet() : ModalView(Rect(0, 0, Screen::kWidth, 0)) {
  SetBackgroundColor(Color::White(0.92));
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  // A sheet that is not shown is built only in Show, so here the change is just stored.
  if (visible_) BuildSubviews();
}

int ActionSheet::AddButtonWithTitle(std::u16string title) {
  buttonTitles_.push_back(std::move(title));
  if (visible_) BuildSubviews();
  // The new button's index, counting from 0 in added order.
  return NumberOfButtons() - 1;
}

std::u16string ActionSheet::ButtonTitleAtIndex(int index) const {
  // Out-of-range indexes, including the -1 of an unset cancel index, give an empty string.
  if (index < 0 || index >= NumberOfButtons()) return {};
  return buttonTitles_[static_cast<std::size_t>(index)];
}

void ActionSheet::SetCancelButtonIndex(int index) {
  cancelButtonIndex_ = index;
  if (visible_) BuildSubviews();
}

void ActionSheet::SetDestructiveButtonIndex(int index) {
  destructiveButtonIndex_ = index;
  if (visible_) BuildSubviews();
}

std::shared_ptr<Button> ActionSheet::ButtonAtIndex(int index) const {
  // Indexes the built buttons rather than the titles, so before the first build every index gives
  // null.
  if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void ActionSheet::BuildSubviews() {
  while (!Subviews().empty()) Subviews().back()->RemoveFromSuperview();
  // Old subviews are removed from the back, then every reference is dropped, so nothing of the
  // previous build survives.
  titleLabel_.reset();
  buttons_.clear();
  if (title_) {
    titleLabel_ = View::Create<Label>();
    titleLabel_->SetText(*title_);
    titleLabel_->SetFont(Font::System(13));
    titleLabel_->SetTextColor(Color::White(0.45));
    titleLabel_->SetTextAlignment(TextAlignment::Center);
    titleLabel_->SetNumberOfLines(0);
    AddSubview(titleLabel_);
  }
  // Captured weakly so that a button's closure, held through the sheet's own subviews, does not
  // keep the sheet alive; a tap after the sheet is gone does nothing.
  const std::weak_ptr<View> weak = Shared();
  for (int i = 0; i < NumberOfButtons(); ++i) {
    auto button = Button::WithType(ButtonType::Custom);
    button->SetTitle(buttonTitles_[static_cast<std::size_t>(i)], ControlStates::Normal);
    button->SetTitleColor(i == destructiveButtonIndex_ ? kDestructive : kButtonTint,
                          ControlStates::Normal);
    button->TitleLabel()->SetFont(Font::System(20));
    button->SetBackgroundColor(Color::WhiteColor());
    button->Layer().SetCornerRadius(6);
    button->AddTarget(this, ControlEvent::TouchUpInside, [weak, i](Control&) {
      if (const auto sheet = weak.lock()) static_cast<ActionSheet*>(sheet.get())->ClickButton(i);
    });
    AddSubview(button);
    buttons_.push_back(std::move(button));
  }
  // Styling runs before measuring, so ContentHeight sizes the title in whatever font or text a
  // subclass gives it.
  RestyleSubviews();
  const Rect screen = Screen::Main().Bounds();
  const double height = ContentHeight();
  // Bottom edge on the screen's bottom, e.g. a 194 high sheet on a 480 high screen gets y = 286.
  SetFrame(Rect(0, screen.Height() - height, screen.Width(), height));
  LayoutSubviews();
}

double ActionSheet::TitleHeight(double width) const {
  // Whole points, so that the last line is never cut by a rounding; a short title keeps the
  // sheet's usual band.
  const double lines = std::ceil(titleLabel_->SizeThatFits(Size{width, 0}).height);
  return std::max(kTitleHeight, lines + 2 * kGap);
}

double ActionSheet::ContentHeight() const {
  double height = kMargin;
  // Measured at the current bounds width, which the constructor set from Screen::kWidth before the
  // first build.
  if (titleLabel_) height += TitleHeight(Bounds().Width() - 2 * kMargin);
  height += kButtonHeight * static_cast<double>(buttons_.size());
  // The gap counts only when the cancel index names a real button, matching LayoutSubviews. E.g. a
  // 40 title band and three buttons, one of them cancel, give 8 + 40 + 132 + 6 + 8 = 194.
  if (cancelButtonIndex_ >= 0 && cancelButtonIndex_ < NumberOfButtons()) height += kGap;
  return height + kMargin;
}

// The cancel button sits apart at the bottom, the others in the order they were added.
void ActionSheet::LayoutSubviews() {
  const double width = Bounds().Width() - 2 * kMargin;
  double y = kMargin;
  if (titleLabel_) {
    const double height = TitleHeight(width);
    titleLabel_->SetFrame(Rect(kMargin, y, width, height));
    y += height;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (static_cast<int>(i) == cancelButtonIndex_) continue;
    // One point short of the row step, so a strip of the sheet's background shows between buttons.
    buttons_[i]->SetFrame(Rect(kMargin, y, width, kButtonHeight - 1));
    y += kButtonHeight;
  }
  // ButtonAtIndex gives null for -1 or an out-of-range index; then no button is set apart and the
  // loop above placed them all.
  if (const auto cancel = ButtonAtIndex(cancelButtonIndex_)) {
    cancel->SetFrame(Rect(kMargin, y + kGap, width, kButtonHeight - 1));
  }
}

void ActionSheet::ShowFromToolbar(const Toolbar& /*toolbar*/) { Show(); }

void ActionSheet::ShowFromTabBar(const TabBar& /*tabBar*/) { Show(); }

void ActionSheet::Show() {
  if (visible_) return;
  // Taken before presenting, so the window and the application receive a shared owner.
  const auto self = std::static_pointer_cast<ActionSheet>(Shared());
  BuildSubviews();
  const Rect final = Frame();
  // Starts one sheet height lower, its top on the screen's bottom edge, then animates back to the
  // built frame.
  SetFrame(final.Offset(0, final.Height()));
  window_.Present(self);
  visible_ = true;
  Application::Shared()->SheetShown(self);
  ViewAnimation::Animate(kSlideDuration, 0, 0, [this, final] { SetFrame(final); }, nullptr);
}

void ActionSheet::DismissWithClickedButtonIndex(int /*buttonIndex*/, bool /*animated*/) {
  // A second dismissal, or one before showing, does nothing.
  if (!visible_) return;
  visible_ = false;
  window_.Dismiss(*this);
}

void ActionSheet::ClickButton(int buttonIndex) {
  // Keeps the sheet alive while the delegate and Clicked handlers run and through the dismissal.
  const auto keep = Shared();
  // The delegate is copied first, so it outlives its own call even if it resets the sheet's
  // delegate.
  if (const auto delegate = delegate_) delegate->Clicked(*this, buttonIndex);
  clicked_.Raise(*this, buttonIndex);
  DismissWithClickedButtonIndex(buttonIndex, true);
}

}  // namespace ui
