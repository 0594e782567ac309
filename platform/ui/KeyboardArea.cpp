#include "platform/ui/KeyboardArea.h"

#include <algorithm>

#include "platform/ns/Installed.h"
#include "platform/ns/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// The top of a tab bar that stands at the bottom of the screen in a view's tree, or `bottom`.
double TopOfTabBar(const View& view, double bottom) {
  if (view.Hidden()) return bottom;
  if (dynamic_cast<const TabBar*>(&view)) {
    const Rect frame = view.ConvertRectToView(view.Bounds(), nullptr);
    return frame.MaxY() >= bottom - 0.5 ? std::min(bottom, frame.MinY()) : bottom;
  }
  double top = bottom;
  for (const auto& sub : view.Subviews()) top = std::min(top, TopOfTabBar(*sub, bottom));
  return top;
}

// Where an accessory shown without an input view docks: the phone's keyboard would have covered
// a tab bar at the bottom of the screen and held the accessory above it; on the desktop nothing
// covers the bar, so the accessory stands just above it instead of over its items.
double AccessoryBottom(const Rect& screen) {
  double bottom = screen.MaxY();
  for (const auto& window : Application::Shared()->VisibleWindows()) {
    if (window->WindowLevel() < KeyboardArea::kWindowLevel) bottom = TopOfTabBar(*window, bottom);
  }
  return bottom;
}

void TellScrollViewsIn(View& view) {
  if (auto* scroll = dynamic_cast<ScrollView*>(&view)) scroll->KeyboardAreaChanged();
  const auto subviews = view.Subviews();
  for (const auto& sub : subviews) TellScrollViewsIn(*sub);
}

}  // namespace

KeyboardArea& KeyboardArea::Shared() {
  static auto& slot =
      ns::Installed<KeyboardArea>::LeakedPerScope([] { return std::make_shared<KeyboardArea>(); });
  return *slot.Get();
}

Rect KeyboardArea::Frame() const {
  if (!Visible() || !window_) return Rect(0, Screen::Main().Bounds().Height(), 0, 0);
  return window_->Frame();
}

void KeyboardArea::Detach() {
  if (inputView_) inputView_->RemoveFromSuperview();
  if (accessoryView_) accessoryView_->RemoveFromSuperview();
  inputView_.reset();
  accessoryView_.reset();
}

void KeyboardArea::TellScrollViews() {
  if (*telling_) return;
  *telling_ = true;
  ns::RunLoop::PostToMain([weak = std::weak_ptr<bool>(telling_)] {
    const auto telling = weak.lock();
    if (!telling) return;
    *telling = false;
    const auto application = Application::Shared();
    if (!application) return;
    for (const auto& window : application->VisibleWindows()) {
      if (window->WindowLevel() < kWindowLevel) TellScrollViewsIn(*window);
    }
  });
}

void KeyboardArea::Show(const TextInput& input) {
  TellScrollViews();
  Detach();
  ++*generation_;
  shownFor_ = &input;
  inputView_ = input.InputView();
  accessoryView_ = input.InputAccessoryView();
  const Rect screen = Screen::Main().Bounds();
  const double width = screen.Width();
  double inputHeight = 0;
  double accessoryHeight = 0;
  if (inputView_) {
    inputView_->SetFrame(Rect(0, 0, width, inputView_->Frame().Height()));
    inputHeight = inputView_->Frame().Height();
  }
  if (accessoryView_) {
    accessoryView_->SetFrame(Rect(0, 0, width, accessoryView_->Frame().Height()));
    accessoryHeight = accessoryView_->Frame().Height();
  }
  const double height = inputHeight + accessoryHeight;
  if (height <= 0) {
    if (window_) window_->SetHidden(true);
    return;
  }
  if (!window_) {
    window_ = View::Create<class Window>(Rect(0, screen.Height(), width, height));
    window_->SetWindowLevel(kWindowLevel);
  }
  // The window takes its new size before the views join it: resizing it afterwards would
  // autoresize a flexible input view away from its height (an accessory-only area growing to
  // hold a keyboard).
  const bool wasHidden = window_->Hidden();
  const double top = wasHidden ? screen.Height() : window_->Frame().origin.y;
  window_->SetFrame(Rect(0, top, width, height));
  if (accessoryView_) window_->AddSubview(accessoryView_);
  if (inputView_) {
    inputView_->SetFrame(Rect(0, accessoryHeight, width, inputHeight));
    window_->AddSubview(inputView_);
  }
  Application::Shared()->AddWindow(window_);
  window_->SetHidden(false);
  window_->LayoutIfNeeded();
  const double bottom = inputView_ ? screen.Height() : AccessoryBottom(screen);
  ViewAnimation::Animate(kSlideDuration, [window = window_, bottom, width, height] {
    window->SetFrame(Rect(0, bottom - height, width, height));
  });
}

void KeyboardArea::Hide(const TextInput& input) {
  if (shownFor_ != &input) return;
  shownFor_ = nullptr;
  TellScrollViews();
  if (!window_ || window_->Hidden()) {
    Detach();
    return;
  }
  const std::uint64_t generation = ++*generation_;
  const Rect screen = Screen::Main().Bounds();
  const auto window = window_;
  const Rect frame = window->Frame();
  ViewAnimation::Animate(
      kSlideDuration,
      [window, screen, frame] {
        window->SetFrame(Rect(0, screen.Height(), frame.Width(), frame.Height()));
      },
      [window, generation, counter = std::weak_ptr<std::uint64_t>(generation_)](bool) {
        // Shown again meanwhile (or the area is gone): that showing owns the window now.
        const auto current = counter.lock();
        if (!current || *current != generation) return;
        window->SetHidden(true);
      });
}

}  // namespace ui
