/*
 * Hosts one root controller's view and turns window-level touch calls into a single tracked touch.
 * BeginTouch hit-tests and collects the enabled recognizers from the hit view up to the top.
 * Deliver sends each phase to the recognizers tracking for this window and then to the hit view,
 * unless a recognizer has taken the touch. RecognizerWillBegin allows one winner per touch and
 * forces the rest to fail. FinishTouch ends tracking and clears the touch state. The first
 * responder is held weakly. Layout requests are merged into one task on the main run loop.
 */
#include "platform/ui/Window.h"

#include "platform/ns/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"

namespace ui {

namespace {
// Recognizers and views take touches through the same four calls.
template <typename Target, typename Step>
void Send(Target& target, Step step, const TouchList& touches, const TouchEvent& event) {
  switch (step) {
    case Step::Began:
      target.TouchesBegan(touches, event);
      return;
    case Step::Moved:
      target.TouchesMoved(touches, event);
      return;
    case Step::Ended:
      target.TouchesEnded(touches, event);
      return;
    case Step::Cancelled:
      target.TouchesCancelled(touches, event);
      return;
  }
}
}  // namespace

// A window starts hidden; MakeKeyAndVisible shows it and starts the root's appearance.
Window::Window(const Rect& frame) : View(frame) { SetHidden(true); }

Window::~Window() = default;

void Window::SetRootViewController(const std::shared_ptr<ViewController>& controller) {
  if (controller == rootViewController_) return;
  // Appearance transitions run only for a visible window; a hidden window defers them to
  // MakeKeyAndVisible.
  const bool visible = !Hidden();
  if (const auto old = rootViewController_) {
    // The old root begins disappearing before its view is removed and ends after, bracketing the
    // removal.
    if (visible) old->BeginAppearanceTransition(false, false);
    if (old->IsViewLoaded()) old->View()->RemoveFromSuperview();
    if (visible) old->EndAppearanceTransition();
  }
  rootViewController_ = controller;
  if (!controller) return;
  if (visible) controller->BeginAppearanceTransition(true, false);
  const auto view = controller->View();
  view->SetFrame(Bounds());
  AddSubview(view);
  if (visible) controller->EndAppearanceTransition();
}

void Window::MakeKeyAndVisible() {
  const auto self = SharedWindow();
  // The window becomes key even when it is already visible; only the showing and appearance steps
  // are skipped then.
  Application::Shared()->WindowBecameKey(self);
  if (!Hidden()) return;
  SetHidden(false);
  ScheduleLayout();
  const auto root = rootViewController_;
  if (!root) return;
  // The root appears now and has appeared once the window has been laid out, on the next turn of
  // the main run loop, as at the phone's launch.
  root->BeginAppearanceTransition(true, false);
  // The root view is attached here when it is not yet a subview of this window.
  if (root->View()->Superview().get() != this) {
    root->View()->SetFrame(Bounds());
    AddSubview(root->View());
  }
  // The task holds the root weakly, so a root replaced or released meanwhile is not kept alive or
  // ended.
  ns::RunLoop::PostToMain([weak = std::weak_ptr<ViewController>(root)] {
    if (const auto controller = weak.lock()) controller->EndAppearanceTransition();
  });
}

bool Window::IsKeyWindow() const { return Application::Shared()->KeyWindow().get() == this; }

Responder* Window::NextResponder() const { return Application::Shared().get(); }

Responder* Window::FirstResponder() const { return firstResponder_.lock().get(); }

bool Window::MakeFirstResponder(Responder* responder, bool force) {
  const auto current = firstResponder_.lock();
  // Making the current responder first again succeeds with no callbacks.
  if (current.get() == responder) return true;
  if (current && !force && !current->CanResignFirstResponder()) return false;
  if (responder != nullptr) {
    // The new responder is stored before the callbacks run, so each callback already sees the
    // change.
    firstResponder_ = responder->weak_from_this();
  } else {
    firstResponder_.reset();
  }
  if (current) {
    current->DidResignFirstResponder();
    MenuController::Shared().ResponderResigned(current.get());
  }
  if (responder != nullptr) responder->DidBecomeFirstResponder();
  return true;
}

void Window::ResignFirstResponderInside(const View& view) {
  Responder* first = FirstResponder();
  if (first == nullptr) return;
  // A controller that is first responder counts by its loaded view; one with no view is left
  // alone.
  const class View* firstView = dynamic_cast<const class View*>(first);
  if (firstView == nullptr) {
    if (const auto* controller = dynamic_cast<const ViewController*>(first)) {
      if (controller->IsViewLoaded()) firstView = controller->ViewIfLoaded().get();
    }
  }
  if (firstView != nullptr && firstView->IsDescendantOfView(&view)) MakeFirstResponder(nullptr, true);
}

void Window::BeginTouch(const Point& location, double timestamp, int tapCount) {
  // Only one touch is tracked; a new one cancels the old.
  if (touch_) CancelTouch(timestamp);
  const auto hit = HitTest(location, nullptr);
  if (!hit) return;
  const auto self = SharedWindow();
  touch_ = std::make_shared<Touch>(self, hit, location, timestamp);
  touch_->SetTapCount(tapCount);
  touchView_ = hit;
  touchTakenFromView_ = false;
  winner_.reset();
  recognizers_.clear();
  // Recognizers are gathered from the hit view outwards, innermost first; a delegate can keep one
  // from seeing this touch.
  for (const class View* view = hit.get(); view != nullptr; view = view->SuperviewPointer()) {
    for (const auto& recognizer : view->GestureRecognizers()) {
      if (!recognizer->Enabled()) continue;
      const auto delegate = recognizer->Delegate();
      if (delegate && !delegate->GestureRecognizerShouldReceiveTouch(*recognizer, *touch_)) continue;
      recognizer->BeginTracking(self);
      recognizers_.push_back(recognizer);
    }
  }
  Deliver(Step::Began, location, timestamp);
}

void Window::MoveTouch(const Point& location, double timestamp) {
  if (touch_) Deliver(Step::Moved, location, timestamp);
}

void Window::EndTouch(const Point& location, double timestamp) {
  if (!touch_) return;
  Deliver(Step::Ended, location, timestamp);
  FinishTouch();
}

void Window::CancelTouch(double timestamp) {
  if (!touch_) return;
  Deliver(Step::Cancelled, touch_->LocationInWindow(), timestamp);
  FinishTouch();
}

void Window::Deliver(Step step, const Point& location, double timestamp) {
  const auto self = SharedWindow();
  const auto touch = touch_;
  switch (step) {
    // The touch was created at this location, so Began changes nothing.
    case Step::Began:
      break;
    case Step::Moved:
      touch->Update(TouchPhase::Moved, location, timestamp);
      break;
    case Step::Ended:
      touch->Update(TouchPhase::Ended, location, timestamp);
      break;
    case Step::Cancelled:
      touch->Update(TouchPhase::Cancelled, location, timestamp);
      break;
  }
  const TouchEvent event(timestamp, {touch});
  const TouchList touches{touch};
  // A copy is walked because recognizer callbacks can change recognizers_.
  const auto recognizers = recognizers_;
  for (const auto& weak : recognizers) {
    const auto recognizer = weak.lock();
    // Recognizers removed from their view, already finished, or tracking for another window are
    // skipped.
    if (!recognizer || !recognizer->View() || recognizer->Finished() ||
        recognizer->arbiter_.lock() != self) {
      continue;
    }
    Send(*recognizer, step, touches, event);
  }
  const auto view = touchView_;
  if (touchTakenFromView_ || !view) return;
  Send(*view, step, touches, event);
}

bool Window::RecognizerWillBegin(GestureRecognizer& recognizer) {
  const auto winner = winner_.lock();
  // The first recognizer to begin wins the touch; another asking later is refused, while the
  // winner asking again gets true.
  if (winner && winner.get() != &recognizer) return false;
  winner_ = recognizer.weak_from_this();
  for (const auto& weak : recognizers_) {
    const auto other = weak.lock();
    if (other && other.get() != &recognizer && !other->Finished()) other->ForceFail();
  }
  if (recognizer.CancelsTouchesInView()) CancelTouchInView();
  return true;
}

void Window::CancelTouchInView() {
  // The view hears the cancellation at most once per touch, stamped with the touch's latest time.
  if (touchTakenFromView_ || !touch_) return;
  touchTakenFromView_ = true;
  if (const auto view = touchView_) {
    view->TouchesCancelled(TouchList{touch_}, TouchEvent(touch_->Timestamp(), {touch_}));
  }
}

void Window::FinishTouch() {
  const auto self = SharedWindow();
  const auto recognizers = std::move(recognizers_);
  // Clearing after the move leaves recognizers_ empty, since a moved-from vector's contents are
  // not guaranteed.
  recognizers_.clear();
  for (const auto& weak : recognizers) {
    const auto recognizer = weak.lock();
    // Only recognizers still tracking for this window are told to stop.
    if (recognizer && recognizer->arbiter_.lock() == self) recognizer->EndTracking();
  }
  winner_.reset();
  touch_.reset();
  touchView_.reset();
  touchTakenFromView_ = false;
}

void Window::ScheduleLayout() {
  // Further requests before the task runs are merged into it.
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  ns::RunLoop::PostToMain([weak = std::weak_ptr<class View>(Shared())] {
    const auto view = weak.lock();
    if (!view) return;
    // The flag is cleared before layout, so a request made during layout posts a new task.
    static_cast<Window*>(view.get())->layoutScheduled_ = false;
    view->LayoutIfNeeded();
  });
}

}  // namespace ui
