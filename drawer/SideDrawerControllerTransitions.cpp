// Opening, closing, bouncing and the push over the centre. Each side's operations are one body
// with the side as parameter; the public overloads only fill in defaults.

#include <memory>
#include <utility>

#include "drawer/SideDrawerController.h"
#include "drawer/SideDrawerControllerDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewSnapshot.h"

namespace uydict {

namespace {
using Option = ui::AnimationOption;

// Ease-in for the first leg of either bounce, which slides the centre a full host width out; it
// replaces the caller's options on that leg.
constexpr ui::AnimationOptions kBounceOutOptions = Option::CurveEaseIn | Option::LayoutSubviews;
// Ease-out for the second leg of CloseWithBounce, which slides the centre from the far edge back
// to zero.
constexpr ui::AnimationOptions kBounceShutOptions = Option::CurveEaseOut | Option::LayoutSubviews;
// Exactly 0.3 s: the push slides in double precision.
constexpr double kPushSlideDuration = 0.3;

// Widens a float duration to double for ViewAnimation::Animate; the bounce legs pass
// kSlideDuration through it, while kPushSlideDuration is already double.
double Wide(float value) { return static_cast<double>(value); }
}  // namespace

// What a transition's animation and completion blocks share. The blocks may run after the call
// has returned, so the drawer is held weakly.
struct SideDrawerController::Transition {
  // Every completion locks this first and returns without doing anything if the drawer is gone, so
  // neither the caller's completion nor the delegate hears of it.
  std::weak_ptr<SideDrawerController> drawer;
  Side side = Side::Left;
  bool animated = true;
  bool callDelegate = true;
  // Kept for OpenWithBounce's second leg, which is started from inside the first leg's completion,
  // after the core has returned.
  ui::AnimationOptions options = 0;
  Completion completion;
  // Runs between the two legs of a bounce; plain Open and Close leave it empty.
  Completion bounced;

  // Skips an empty completion, so the overloads can pass nullptr through to the cores.
  void Complete(SideDrawerController& self) const {
    if (completion) completion(self);
  }
};

// Per side.

const std::shared_ptr<ui::ViewController>& SideDrawerController::SideController(Side side) const {
  // An empty pointer means that side has no controller; Open and OpenWithBounce then return true
  // without moving anything.
  return side == Side::Left ? left_ : right_;
}

bool SideDrawerController::IsClosed(Side side) const {
  return side == Side::Left ? IsLeftClosed() : IsRightClosed();
}

// Reads the offset from the current geometry on each call, so it follows the current host size.
float SideDrawerController::OpenOffset(Side side) const {
  const DrawerGeometry geometry = Geometry();
  return side == Side::Left ? geometry.LeftOpenOffset() : geometry.RightOpenOffset();
}

// Slides the centre a whole host width, to the right for the left side and to the left for the
// right side: with a width of 320, Left gives 320 and Right gives -320.
float SideDrawerController::BounceOutOffset(Side side) const {
  const double width = HostBounds().Width();
  return static_cast<float>(side == Side::Left ? width : 0 - width);
}

// The two sides test different edges: the left compares the frame's left edge with the left open
// offset, the right compares the right edge with rightOpenMargin_. The float comparison is exact,
// so a frame a fraction off counts as not open and Open runs.
bool SideDrawerController::IsAtOpenPosition(Side side) const {
  const ui::Rect frame = SlidingFrame();
  if (side == Side::Left) return static_cast<float>(frame.MinX()) == OpenOffset(side);
  return static_cast<float>(frame.MaxX()) == rightOpenMargin_;
}

// Unhides the side view before the slide so it shows behind the moving centre; with no controller
// for the side it does nothing.
void SideDrawerController::ShowSideView(Side side) {
  if (const auto& controller = SideController(side)) controller->View()->SetHidden(false);
}

// Reads delegate_ once into a local for the call; with no delegate the open is always allowed.
bool SideDrawerController::AskOpen(Side side, bool animated) {
  const auto delegate = delegate_;
  if (!delegate) return true;
  return side == Side::Left ? delegate->ShouldOpenLeft(*this, animated)
                            : delegate->ShouldOpenRight(*this, animated);
}

// With no delegate the close is always allowed.
bool SideDrawerController::AskClose(Side side, bool animated) {
  const auto delegate = delegate_;
  if (!delegate) return true;
  return side == Side::Left ? delegate->ShouldCloseLeft(*this, animated)
                            : delegate->ShouldCloseRight(*this, animated);
}

// Without a delegate nothing is reported; Open and OpenWithBounce call this only when callDelegate
// is set.
void SideDrawerController::TellOpened(Side side, bool animated) {
  const auto delegate = delegate_;
  if (!delegate) return;
  if (side == Side::Left) {
    delegate->LeftOpened(*this, animated);
  } else {
    delegate->RightOpened(*this, animated);
  }
}

void SideDrawerController::TellClosed(Side side, bool animated) {
  const auto delegate = delegate_;
  if (!delegate) return;
  if (side == Side::Left) {
    delegate->LeftClosed(*this, animated);
  } else {
    delegate->RightClosed(*this, animated);
  }
}

void SideDrawerController::TellCenterShown(bool animated) {
  if (const auto delegate = delegate_) delegate->CenterShown(*this, animated);
}

// Cores. The animation blocks run at once, inside ViewAnimation::Animate, so they may use the
// drawer directly; the completions run later and go through the shared state.

bool SideDrawerController::Open(Side side, bool animated, ui::AnimationOptions options,
                                bool callDelegate, const Completion& completion) {
  // A side with no controller, or one already at its open position, counts as success without
  // asking the delegate or animating.
  if (!SideController(side)) return true;
  if (IsAtOpenPosition(side)) return true;
  // A delegate veto returns false before anything has moved.
  if (callDelegate && !AskOpen(side, animated)) return false;
  const Side other = side == Side::Left ? Side::Right : Side::Left;
  // The opposite side is closed first with the same arguments; if that close is vetoed, this open
  // is abandoned. When the other side is already closed, Close returns true at once.
  if (!Close(other, animated, options, callDelegate, completion)) return false;
  auto state = std::make_shared<Transition>(
      Transition{Weak(), side, animated, callDelegate, options, completion, {}});
  // Only the left side adds BeginFromCurrentState, so a left open starts from wherever the centre
  // currently is.
  const ui::AnimationOptions bits =
      options | (side == Side::Left ? Option::LayoutSubviews | Option::BeginFromCurrentState
                                    : Option::LayoutSubviews);
  ui::ViewAnimation::Animate(
      OpenSlideDuration(animated), 0, bits,
      [this, side] {
        ShowSideView(side);
        ApplySlideOffset(OpenOffset(side));
        CenterBecameHidden();
      },
      [state](bool) {
        const auto self = state->drawer.lock();
        if (!self) return;
        state->Complete(*self);
        if (state->callDelegate) self->TellOpened(state->side, state->animated);
      });
  return true;
}

bool SideDrawerController::Close(Side side, bool animated, ui::AnimationOptions options,
                                 bool callDelegate, const Completion& completion) {
  // Unlike Open, there is no check for a missing controller; an already closed side returns true
  // without asking the delegate.
  if (IsClosed(side)) return true;
  if (callDelegate && !AskClose(side, animated)) return false;
  auto state = std::make_shared<Transition>(
      Transition{Weak(), side, animated, callDelegate, options, completion, {}});
  // The caller's options plus LayoutSubviews. Offset zero is the closed position for both sides.
  ui::ViewAnimation::Animate(
      CloseSlideDuration(animated), 0, options | Option::LayoutSubviews,
      [this] {
        ApplySlideOffset(0);
        CenterBecameVisible();
      },
      [state](bool) {
        const auto self = state->drawer.lock();
        if (!self) return;
        // The right side's completion still sees the right view shown.
        if (state->side == Side::Left) {
          // For the left side, the side views' visibility is updated before the caller's
          // completion runs.
          self->UpdateSideViewVisibility();
          state->Complete(*self);
        } else {
          state->Complete(*self);
          self->UpdateSideViewVisibility();
        }
        // The delegate hears that the side closed, then that the centre is shown, and only when
        // callDelegate is set.
        if (!state->callDelegate) return;
        self->TellClosed(state->side, state->animated);
        self->TellCenterShown(state->animated);
      });
  return true;
}

// Always animated: the delegate is asked with animated true, the other side is closed animated,
// and two legs follow, out to the full host width and then back to the open offset.
bool SideDrawerController::OpenWithBounce(Side side, const Completion& bounced,
                                          ui::AnimationOptions options, bool callDelegate,
                                          const Completion& completion) {
  if (!SideController(side)) return true;
  if (IsAtOpenPosition(side)) return true;
  if (callDelegate && !AskOpen(side, true)) return false;
  const Side other = side == Side::Left ? Side::Right : Side::Left;
  if (!Close(other, true, options, callDelegate, completion)) return false;
  auto state = std::make_shared<Transition>(
      Transition{Weak(), side, true, callDelegate, options, completion, bounced});
  // The first leg uses kBounceOutOptions only; the caller's options apply to the second leg.
  ui::ViewAnimation::Animate(
      Wide(kSlideDuration), 0, kBounceOutOptions,
      [this, side] {
        ShowSideView(side);
        ApplySlideOffset(BounceOutOffset(side));
      },
      [state](bool) {
        const auto self = state->drawer.lock();
        if (!self) return;
        // The bounced callback runs after the first leg and before the centre is marked hidden and
        // the second leg starts.
        if (state->bounced) state->bounced(*self);
        self->CenterBecameHidden();
        // The second leg is started from this completion. Its animation block runs inside this
        // Animate call while self is still locked, so a raw pointer is enough.
        ui::ViewAnimation::Animate(
            Wide(kSlideDuration), 0,
            state->options | Option::LayoutSubviews | Option::BeginFromCurrentState,
            [drawer = self.get(), side = state->side] {
              drawer->ApplySlideOffset(drawer->OpenOffset(side));
            },
            [state](bool) {
              const auto drawer = state->drawer.lock();
              if (!drawer) return;
              // The caller's completion runs before the delegate hears of the open, and only after
              // both legs have finished.
              state->Complete(*drawer);
              if (state->callDelegate) drawer->TellOpened(state->side, true);
            });
      });
  return true;
}

// Takes no options: both legs use fixed options, and the state records zero. From an open side,
// the first leg slides further the same way, to the full host width, before shutting.
bool SideDrawerController::CloseWithBounce(Side side, const Completion& bounced,
                                           bool callDelegate, const Completion& completion) {
  if (IsClosed(side)) return true;
  if (callDelegate && !AskClose(side, true)) return false;
  auto state = std::make_shared<Transition>(
      Transition{Weak(), side, true, callDelegate, 0, completion, bounced});
  ui::ViewAnimation::Animate(
      Wide(kSlideDuration), 0, kBounceOutOptions,
      [this, side] { ApplySlideOffset(BounceOutOffset(side)); },
      [state](bool) {
        const auto self = state->drawer.lock();
        if (!self) return;
        if (state->bounced) state->bounced(*self);
        if (state->callDelegate) {
          if (const auto delegate = self->delegate_) {
            // The delegate receives the side's controller, after the bounced callback and only
            // when callDelegate is set.
            delegate->SideBounced(*self, self->SideController(state->side));
          }
        }
        ui::ViewAnimation::Animate(
            Wide(kSlideDuration), 0, kBounceShutOptions,
            [drawer = self.get()] {
              drawer->ApplySlideOffset(0);
              drawer->CenterBecameVisible();
            },
            [state](bool) {
              const auto drawer = state->drawer.lock();
              if (!drawer) return;
              // Here both sides update visibility before the caller's completion, unlike the right
              // side in Close.
              drawer->UpdateSideViewVisibility();
              state->Complete(*drawer);
              if (!state->callDelegate) return;
              drawer->TellClosed(state->side, true);
              drawer->TellCenterShown(true);
            });
      });
  return true;
}

void SideDrawerController::ShowCenter(bool animated, const Completion& completion) {
  // Stays true only while no close has taken the completion, and is then called directly at the
  // end.
  bool owed = static_cast<bool>(completion);
  // The side views' hidden flags decide, so that a partly open side is closed too.
  if (left_ && !left_->View()->Hidden()) {
    // The result of the close is not checked, so owed is cleared whether or not that close goes on
    // to run the completion. When both side views are visible, the completion is handed to both
    // closes.
    CloseLeft(animated, 0, true, completion);
    owed = false;
  }
  if (right_ && !right_->View()->Hidden()) {
    CloseRight(animated, 0, true, completion);
    owed = false;
  }
  // With neither side view visible, the completion runs synchronously before ShowCenter returns.
  if (owed) completion(*this);
}

void SideDrawerController::PushOverCenterFromRight(
    const std::shared_ptr<ui::ViewController>& controller) {
  // Nothing to push onto, or nothing to push: leave the views alone rather than slide a picture
  // over a centre that does not change.
  const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(center_);
  // A centre that is not a NavigationController, or a null controller, returns with no snapshot
  // made and nothing changed.
  if (!navigation || !controller) return;
  const auto view = View();
  // The picture of the current view sits above it in the superview and covers the changes made
  // below.
  const auto picture = std::make_shared<ui::ImageView>(ui::ViewSnapshot::Take(*view, true, 0));
  picture->SetFrame(view->Frame());
  // With no superview the picture is never added; the slide still animates it and then removes it.
  if (const auto superview = view->Superview()) superview->AddSubview(picture);
  const ui::Rect frame = view->Frame();
  const auto width = static_cast<float>(frame.Width());
  // The view moves one width to the right. With a width of 320, the view's x goes from 0 to 320,
  // and the slide then brings it back to 0 while the picture goes from 0 to -320.
  view->SetFrame(OffsetRect(frame, width, 0));
  // The right side closes animated, with delegate calls, while the view is off to the side under
  // the picture.
  CloseRight(true, 0, true, nullptr);
  // The push is not animated: the slide below supplies the only motion.
  navigation->PushViewController(controller, false);
  ui::ViewAnimation::Animate(
      kPushSlideDuration, 0, 0,
      [picture, view, frame, width] {
        picture->SetFrame(OffsetRect(picture->Frame(), -width, 0));
        view->SetFrame(frame);
      },
      [picture](bool) { picture->RemoveFromSuperview(); });
}

// Public overloads.

void SideDrawerController::ShowCenter() { ShowCenter(true, nullptr); }
void SideDrawerController::ShowCenter(bool animated) { ShowCenter(animated, nullptr); }

bool SideDrawerController::ToggleLeft() { return ToggleLeft(true, nullptr); }
bool SideDrawerController::ToggleLeft(bool animated) { return ToggleLeft(animated, nullptr); }
// Chooses by IsLeftClosed alone: a left side that is not fully closed is closed, not opened.
bool SideDrawerController::ToggleLeft(bool animated, const Completion& completion) {
  return IsLeftClosed() ? OpenLeft(animated, 0, true, completion)
                        : CloseLeft(animated, 0, true, completion);
}

// The defaults are: animated, no extra options, the delegate is called, and there is no
// completion.
bool SideDrawerController::OpenLeft() { return OpenLeft(true, 0, true, nullptr); }
bool SideDrawerController::OpenLeft(bool animated) { return OpenLeft(animated, 0, true, nullptr); }
bool SideDrawerController::OpenLeft(bool animated, const Completion& completion) {
  return OpenLeft(animated, 0, true, completion);
}
bool SideDrawerController::OpenLeft(bool animated, bool callDelegate,
                                    const Completion& completion) {
  return OpenLeft(animated, 0, callDelegate, completion);
}
// Every left open overload ends here.
bool SideDrawerController::OpenLeft(bool animated, ui::AnimationOptions options,
                                    bool callDelegate, const Completion& completion) {
  return Open(Side::Left, animated, options, callDelegate, completion);
}

// The bounce overloads fill in no extra options, delegate calls, and no completion.
bool SideDrawerController::OpenLeftWithBounce(const Completion& bounced) {
  return OpenLeftWithBounce(bounced, 0, true, nullptr);
}
bool SideDrawerController::OpenLeftWithBounce(const Completion& bounced,
                                              const Completion& completion) {
  return OpenLeftWithBounce(bounced, 0, true, completion);
}
bool SideDrawerController::OpenLeftWithBounce(const Completion& bounced, bool callDelegate,
                                              const Completion& completion) {
  return OpenLeftWithBounce(bounced, 0, callDelegate, completion);
}
bool SideDrawerController::OpenLeftWithBounce(const Completion& bounced,
                                              ui::AnimationOptions options, bool callDelegate,
                                              const Completion& completion) {
  return OpenWithBounce(Side::Left, bounced, options, callDelegate, completion);
}

bool SideDrawerController::CloseLeft() { return CloseLeft(true, 0, true, nullptr); }
bool SideDrawerController::CloseLeft(bool animated) {
  return CloseLeft(animated, 0, true, nullptr);
}
bool SideDrawerController::CloseLeft(bool animated, const Completion& completion) {
  return CloseLeft(animated, 0, true, completion);
}
bool SideDrawerController::CloseLeft(bool animated, bool callDelegate,
                                     const Completion& completion) {
  return CloseLeft(animated, 0, callDelegate, completion);
}
bool SideDrawerController::CloseLeft(bool animated, ui::AnimationOptions options,
                                     bool callDelegate, const Completion& completion) {
  return Close(Side::Left, animated, options, callDelegate, completion);
}

// The closing bounce takes no options, so its overloads fill in only the delegate flag and the
// completion.
bool SideDrawerController::CloseLeftWithBounce(const Completion& bounced) {
  return CloseLeftWithBounce(bounced, true, nullptr);
}
bool SideDrawerController::CloseLeftWithBounce(const Completion& bounced,
                                               const Completion& completion) {
  return CloseLeftWithBounce(bounced, true, completion);
}
bool SideDrawerController::CloseLeftWithBounce(const Completion& bounced, bool callDelegate,
                                               const Completion& completion) {
  return CloseWithBounce(Side::Left, bounced, callDelegate, completion);
}

bool SideDrawerController::ToggleRight() { return ToggleRight(true, nullptr); }
// Decides by IsRightOpen rather than IsRightClosed. The two toggles differ only when the right
// side is neither open nor closed: this one then opens, while ToggleRight closes.
bool SideDrawerController::ToggleRightByOpenState() {
  return IsRightOpen() ? CloseRight(true, 0, true, nullptr) : OpenRight(true, 0, true, nullptr);
}
bool SideDrawerController::ToggleRight(bool animated) { return ToggleRight(animated, nullptr); }
bool SideDrawerController::ToggleRight(bool animated, const Completion& completion) {
  // Chooses by IsRightClosed alone, like ToggleLeft.
  return IsRightClosed() ? OpenRight(animated, 0, true, completion)
                         : CloseRight(animated, 0, true, completion);
}

bool SideDrawerController::OpenRight(bool animated) {
  return OpenRight(animated, 0, true, nullptr);
}
bool SideDrawerController::OpenRight(bool animated, const Completion& completion) {
  return OpenRight(animated, 0, true, completion);
}
bool SideDrawerController::OpenRight(bool animated, bool callDelegate,
                                     const Completion& completion) {
  return OpenRight(animated, 0, callDelegate, completion);
}
// Every right open overload ends here.
bool SideDrawerController::OpenRight(bool animated, ui::AnimationOptions options,
                                     bool callDelegate, const Completion& completion) {
  return Open(Side::Right, animated, options, callDelegate, completion);
}

bool SideDrawerController::OpenRightWithBounce(const Completion& bounced) {
  return OpenRightWithBounce(bounced, 0, true, nullptr);
}
bool SideDrawerController::OpenRightWithBounce(const Completion& bounced,
                                               const Completion& completion) {
  return OpenRightWithBounce(bounced, 0, true, completion);
}
bool SideDrawerController::OpenRightWithBounce(const Completion& bounced, bool callDelegate,
                                               const Completion& completion) {
  return OpenRightWithBounce(bounced, 0, callDelegate, completion);
}
bool SideDrawerController::OpenRightWithBounce(const Completion& bounced,
                                               ui::AnimationOptions options, bool callDelegate,
                                               const Completion& completion) {
  return OpenWithBounce(Side::Right, bounced, options, callDelegate, completion);
}

bool SideDrawerController::CloseRight() { return CloseRight(true, 0, true, nullptr); }
bool SideDrawerController::CloseRight(bool animated) {
  return CloseRight(animated, 0, true, nullptr);
}
bool SideDrawerController::CloseRight(bool animated, const Completion& completion) {
  return CloseRight(animated, 0, true, completion);
}
bool SideDrawerController::CloseRight(bool animated, bool callDelegate,
                                      const Completion& completion) {
  return CloseRight(animated, 0, callDelegate, completion);
}
// Every right close overload ends here.
bool SideDrawerController::CloseRight(bool animated, ui::AnimationOptions options,
                                      bool callDelegate, const Completion& completion) {
  return Close(Side::Right, animated, options, callDelegate, completion);
}

bool SideDrawerController::CloseRightWithBounce(const Completion& bounced) {
  return CloseRightWithBounce(bounced, true, nullptr);
}
bool SideDrawerController::CloseRightWithBounce(const Completion& bounced,
                                                const Completion& completion) {
  return CloseRightWithBounce(bounced, true, completion);
}
bool SideDrawerController::CloseRightWithBounce(const Completion& bounced, bool callDelegate,
                                                const Completion& completion) {
  return CloseWithBounce(Side::Right, bounced, callDelegate, completion);
}

}  // namespace uydict
