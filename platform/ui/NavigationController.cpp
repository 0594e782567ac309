/*
 * Keeps stack_ of child controllers, the top last, and a bar made on first request. LoadView
 * builds a container whose layout calls Layout, adds the bar and puts the top controller's view
 * below it at full size. Pushing makes the controller a child; with a loaded view it slides the
 * new view in from the right, runs appearance transitions only while the container has appeared,
 * and reports the parent move when the animation completes. SetNavigationBarHidden slides the bar
 * up past the top edge, or down into place.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

NavigationController::NavigationController(const std::shared_ptr<ViewController>& root) {
  // A null root leaves the stack empty, and TopViewController then returns null.
  if (!root) return;
  AddChildViewController(root);
  stack_.push_back(root);
  // The child is added and on the stack before it is told of its new parent.
  root->DidMoveToParentViewController(this);
}

std::shared_ptr<ViewController> NavigationController::TopViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

Rect NavigationController::BarFrame() const {
  // Before the view loads, the bar takes the screen's width.
  const double width = IsViewLoaded() ? ViewIfLoaded()->Bounds().Width() : Screen::kWidth;
  // Below a visible status bar; at y 0 when it is hidden.
  const double top = Application::Shared()->StatusBarHidden() ? 0 : Screen::kStatusBarHeight;
  return Rect(0, top, width, ui::NavigationBar::kHeight);
}

std::shared_ptr<ui::NavigationBar> NavigationController::NavigationBar() {
  // Made on first use so that a hidden state set before loading is applied to the same bar
  // LoadView adds.
  if (!bar_) {
    bar_ = View::Create<ui::NavigationBar>(BarFrame());
    bar_->SetAutoresizingMask(Autoresizing::FlexibleWidth);
    bar_->SetHidden(barHidden_);
  }
  return bar_;
}

void NavigationController::LoadView() {
  auto view = ContainerView::For(*this, &NavigationController::Layout, Screen::Main().Bounds());
  SetView(view);
  const auto bar = NavigationBar();
  bar->SetFrame(BarFrame());
  view->AddSubview(bar);
  if (const auto top = TopViewController()) {
    const auto content = top->View();
    content->SetFrame(view->Bounds());
    content->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    view->InsertSubviewBelow(content, bar.get());
  }
}

void NavigationController::Layout() {
  // While the bar slides out (hidden requested but not yet hidden), layout leaves its frame alone
  // so it does not jump back mid-animation.
  if (bar_ && !(barHidden_ && !bar_->Hidden())) bar_->SetFrame(BarFrame());
  const auto top = TopViewController();
  // Only resized while it sits in this container.
  if (top && top->IsViewLoaded() && top->ViewIfLoaded()->Superview() == ViewIfLoaded()) {
    top->ViewIfLoaded()->SetFrame(ViewIfLoaded()->Bounds());
  }
}

void NavigationController::PushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  if (!controller) return;
  // Throws before any state changes, so the stack is untouched.
  if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
    throw std::invalid_argument("a controller cannot be pushed twice onto one navigation stack");
  }
  const auto old = TopViewController();
  AddChildViewController(controller);
  stack_.push_back(controller);
  // With no view yet, LoadView will insert the top view later; only the parent link is completed
  // now.
  if (!IsViewLoaded()) {
    controller->DidMoveToParentViewController(this);
    return;
  }
  const auto container = View();
  const Rect final = container->Bounds();
  // Appearance callbacks run only when the container is on screen.
  const bool onScreen = AppearanceState() == Appearance::Appeared;
  if (onScreen && old) old->BeginAppearanceTransition(false, animated);
  if (onScreen) controller->BeginAppearanceTransition(true, animated);
  const auto view = controller->View();
  view->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  // Animated, the view starts one width to the right: at width 320 it starts at x 320 and slides
  // to 0.
  view->SetFrame(animated ? final.Offset(final.Width(), 0) : final);
  // Below the bar, so the bar stays in front of the content.
  container->InsertSubviewBelow(view, NavigationBar().get());
  const auto oldView = old ? old->ViewIfLoaded() : nullptr;
  const auto self = std::static_pointer_cast<NavigationController>(Shared());
  ViewAnimation::Animate(
      animated ? kPushDuration : 0, 0, 0, [view, final] { view->SetFrame(final); },
      [self, old, oldView, controller, onScreen](bool) {
        // The old view leaves the container once the new one is in place, unless the old
        // controller is the top again.
        if (oldView && self->TopViewController() != old) oldView->RemoveFromSuperview();
        if (onScreen) {
          if (old) old->EndAppearanceTransition();
          controller->EndAppearanceTransition();
        }
        // The parent move is reported only after the transition and its appearance callbacks.
        controller->DidMoveToParentViewController(self.get());
      });
}

void NavigationController::SetNavigationBarHidden(bool hidden, bool animated) {
  // Made first so that a call before loading still acts on the bar LoadView adds.
  const auto bar = NavigationBar();
  // Setting the current value again does nothing and starts no animation.
  if (barHidden_ == hidden) return;
  barHidden_ = hidden;
  const Rect shown = BarFrame();
  if (!animated || !IsViewLoaded()) {
    bar->SetHidden(hidden);
    bar->SetFrame(shown);
    return;
  }
  // The bar slides up out of sight before it is hidden, and down into place when shown.
  const Rect away = shown.Offset(0, -shown.MaxY());
  if (!hidden) {
    bar->SetFrame(away);
    bar->SetHidden(false);
  }
  const auto self = std::static_pointer_cast<NavigationController>(Shared());
  ViewAnimation::Animate(
      kBarHideShowDuration, 0, 0, [bar, hidden, shown, away] { bar->SetFrame(hidden ? away : shown); },
      [self, bar, hidden, shown](bool) {
        // If the bar was shown again before this completes, barHidden_ is false and it is not
        // hidden.
        if (!hidden || !self->barHidden_) return;
        bar->SetHidden(true);
        // The frame is put back so that showing it later without animation finds it in place.
        bar->SetFrame(shown);
      });
}

bool NavigationController::ShouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) {
  // The top controller decides; with none, the base rule applies.
  const auto top = TopViewController();
  return top ? top->ShouldAutorotateToInterfaceOrientation(orientation)
             : ViewController::ShouldAutorotateToInterfaceOrientation(orientation);
}

}  // namespace ui
