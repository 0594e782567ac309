/*
 * Builds a centred alert of fixed width kWidth from its stored title, message and button titles.
 * BuildSubviews recreates the labels and buttons; Fit then measures them, sets the frame in the
 * middle of the main screen and lays them out. Title and message wrap over as many lines as they
 * need. Exactly two buttons share one row, and any other count stacks full-width rows. Show builds
 * the alert and presents it in a modal window with no slide, while setters rebuild only while it
 * is visible.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Left and right inset of the title and message; the buttons span the full width.
constexpr double kMargin = 16;
// Space above the title, and again between the text and the buttons.
constexpr double kTop = 20;
// Least height of the title band.
constexpr double kTitleHeight = 22;
constexpr Color kButtonTint = Color::Rgba(0, 122.0 / 255, 1);
}  // namespace

AlertView::AlertView() : ModalView(Rect(0, 0, kWidth, 0)) {
  SetBackgroundColor(Color::White(0.97));
  Layer().SetCornerRadius(7);
}

AlertView::AlertView(std::optional<std::u16string> title, std::optional<std::u16string> message,
                     std::shared_ptr<AlertViewDelegate> delegate,
                     std::optional<std::u16string> cancelButtonTitle,
                     std::vector<std::u16string> otherButtonTitles)
    : AlertView() {
  title_ = std::move(title);
  message_ = std::move(message);
  delegate_ = std::move(delegate);
  // The cancel button is added before the others, so when given it always gets index 0.
  if (cancelButtonTitle) cancelButtonIndex_ = AddButtonWithTitle(std::move(*cancelButtonTitle));
  // The other buttons follow in the given order, after the cancel one if any.
  for (auto& other : otherButtonTitles) AddButtonWithTitle(std::move(other));
}

AlertView::~AlertView() = default;

void AlertView::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  if (visible_) BuildSubviews();
}

void AlertView::SetMessage(std::optional<std::u16string> message) {
  message_ = std::move(message);
  if (visible_) BuildSubviews();
}

int AlertView::AddButtonWithTitle(std::u16string title) {
  buttonTitles_.push_back(std::move(title));
  if (visible_) BuildSubviews();
  return NumberOfButtons() - 1;
}

std::u16string AlertView::ButtonTitleAtIndex(int index) const {
  // Out-of-range indexes give an empty string.
  if (index < 0 || index >= NumberOfButtons()) return {};
  return buttonTitles_[static_cast<std::size_t>(index)];
}

std::shared_ptr<Button> AlertView::ButtonAtIndex(int index) const {
  // Counts only the built buttons, so it gives null before the first Show.
  if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void AlertView::BuildSubviews() {
  while (!Subviews().empty()) Subviews().back()->RemoveFromSuperview();
  // Old subviews are removed, then every reference is dropped, so the rebuild starts empty.
  titleLabel_.reset();
  messageLabel_.reset();
  buttons_.clear();
  if (title_) {
    titleLabel_ = View::Create<Label>();
    titleLabel_->SetText(*title_);
    titleLabel_->SetFont(Font::System(17));
    titleLabel_->SetTextAlignment(TextAlignment::Center);
    titleLabel_->SetNumberOfLines(0);
    AddSubview(titleLabel_);
  }
  if (message_) {
    messageLabel_ = View::Create<Label>();
    messageLabel_->SetText(*message_);
    messageLabel_->SetFont(Font::System(14));
    messageLabel_->SetTextAlignment(TextAlignment::Center);
    messageLabel_->SetNumberOfLines(0);
    AddSubview(messageLabel_);
  }
  // Weak, so the closure of a button the alert owns does not keep the alert alive; a tap after the
  // alert is gone does nothing.
  const std::weak_ptr<View> weak = Shared();
  for (int i = 0; i < NumberOfButtons(); ++i) {
    auto button = Button::WithType(ButtonType::Custom);
    button->SetTitle(buttonTitles_[static_cast<std::size_t>(i)], ControlStates::Normal);
    button->SetTitleColor(kButtonTint, ControlStates::Normal);
    button->AddTarget(this, ControlEvent::TouchUpInside, [weak, i](Control&) {
      if (const auto alert = weak.lock()) static_cast<AlertView*>(alert.get())->ClickButton(i);
    });
    AddSubview(button);
    buttons_.push_back(std::move(button));
  }
  // Restyled before Fit measures, so the sizes follow any font or text a subclass sets.
  RestyleSubviews();
  Fit();
}

void AlertView::Fit() {
  const double inner = kWidth - 2 * kMargin;
  double height = kTop;
  // The 4 points below the title match the step LayoutSubviews takes after it.
  if (titleLabel_) height += TitleHeight(inner) + 4;
  if (messageLabel_) height += LinesHeight(*messageLabel_, inner);
  height += kTop;
  // E.g. a one-line title (22), a 34 high message and two buttons give 20 + 26 + 34 + 20 + 44 =
  // 144; three buttons would add 132 instead of 44.
  height += buttons_.size() == 2 ? kButtonHeight : kButtonHeight * static_cast<double>(buttons_.size());
  const Rect screen = Screen::Main().Bounds();
  // The width is kWidth here, so LayoutSubviews' bounds-based inner width equals the one Fit
  // measured with.
  SetFrame(Rect((screen.Width() - kWidth) / 2, (screen.Height() - height) / 2, kWidth, height));
  LayoutSubviews();
}

double AlertView::LinesHeight(const Label& label, double width) {
  // Whole points, so that the last line is never cut by a rounding.
  return std::ceil(label.SizeThatFits(Size{width, 0}).height);
}

double AlertView::TitleHeight(double width) const {
  // E.g. a title 18.4 high rounds up to 19 and still gets the 22 band.
  return std::max(kTitleHeight, LinesHeight(*titleLabel_, width));
}

void AlertView::LayoutSubviews() {
  double y = kTop;
  const double inner = Bounds().Width() - 2 * kMargin;
  if (titleLabel_) {
    const double height = TitleHeight(inner);
    titleLabel_->SetFrame(Rect(kMargin, y, inner, height));
    y += height + 4;
  }
  if (messageLabel_) {
    const double height = LinesHeight(*messageLabel_, inner);
    messageLabel_->SetFrame(Rect(kMargin, y, inner, height));
    y += height;
  }
  y += kTop;
  const double width = Bounds().Width();
  // Two buttons split the row into halves, the first on the left; e.g. a 270 wide alert puts 135
  // wide buttons at x 0 and 135.
  if (buttons_.size() == 2) {
    buttons_[0]->SetFrame(Rect(0, y, width / 2, kButtonHeight));
    buttons_[1]->SetFrame(Rect(width / 2, y, width / 2, kButtonHeight));
    return;
  }
  // Any other count, zero included, stacks one full-width row per button in added order.
  for (const auto& button : buttons_) {
    button->SetFrame(Rect(0, y, width, kButtonHeight));
    y += kButtonHeight;
  }
}

void AlertView::Show() {
  if (visible_) return;
  // A shared owner is taken before presenting, for the window and the application's record.
  const auto self = std::static_pointer_cast<AlertView>(Shared());
  // Built fresh on each show, so changes made while hidden take effect.
  BuildSubviews();
  window_.Present(self);
  visible_ = true;
  Application::Shared()->AlertShown(self);
}

void AlertView::DismissWithClickedButtonIndex(int /*buttonIndex*/, bool /*animated*/) {
  // Repeated dismissals, or one before showing, do nothing.
  if (!visible_) return;
  visible_ = false;
  window_.Dismiss(*this);
}

void AlertView::ClickButton(int buttonIndex) {
  // Keeps the alert alive through the handlers and the window's dismissal.
  const auto keep = Shared();
  // The order is delegate, then Clicked, then dismissal; the copy keeps the delegate alive even if
  // it clears itself.
  if (const auto delegate = delegate_) delegate->Clicked(*this, buttonIndex);
  clicked_.Raise(*this, buttonIndex);
  DismissWithClickedButtonIndex(buttonIndex, true);
}

}  // namespace ui
