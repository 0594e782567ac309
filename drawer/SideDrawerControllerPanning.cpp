// Panning, the gesture delegate answers and the button over the hidden centre.

#include <functional>

#include "drawer/SideDrawerController.h"
#include "drawer/SideDrawerControllerDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace uydict {

namespace {
using Release = DrawerGeometry::Release;

// Null when there is no navigation controller or its bar is hidden, so InstallPanRecognizer then
// adds nothing.
std::shared_ptr<ui::NavigationBar> ShownBar(const std::shared_ptr<ui::NavigationController>& nav) {
  return nav && !nav->NavigationBarHidden() ? nav->NavigationBar() : nullptr;
}
}  // namespace

void SideDrawerController::SetPanTargets(uydict::PanTargets targets) {
  // Before the drawer has appeared, only the value changes and no recognizer is touched.
  if (!hasAppeared_) {
    panTargets_ = targets;
    return;
  }
  RemovePanRecognizers();
  panTargets_ = targets;
  InstallPanRecognizers();
}

void SideDrawerController::SetCustomPanView(const std::shared_ptr<ui::View>& view) {
  if (view == customPanView_) return;
  customPanView_ = view;
  // Rebuilds only when the custom view is the active target on an appeared drawer; a null view
  // then leaves no recognizer.
  if (hasAppeared_ && panTargets_ == PanTargets::CustomPanViewOnly) InstallPanRecognizers();
}

// The view only decides whether a recognizer is made: every recognizer lives on the drawer's
// own view, so a pan anywhere on it moves the centre.
void SideDrawerController::InstallPanRecognizer(const std::shared_ptr<ui::View>& view) {
  if (!view) return;
  // The action holds the drawer weakly, so a recognizer still on the view neither keeps the drawer
  // alive nor acts once it is gone.
  auto recognizer = std::make_shared<ui::PanGestureRecognizer>(
      [weak = Weak()](ui::GestureRecognizer& gesture) {
        if (const auto self = weak.lock()) {
          self->Panned(static_cast<ui::PanGestureRecognizer&>(gesture));
        }
      });
  recognizer->SetCancelsTouchesInView(true);
  // Aliasing shared_ptr: it shares ownership with the drawer but points at the drawer's gesture
  // delegate base.
  recognizer->SetDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(
      Shared(), static_cast<ui::GestureRecognizerDelegate*>(this)));
  View()->AddGestureRecognizer(recognizer);
  // Kept so RemovePanRecognizers can detach each one from whatever view it is on.
  panRecognizers_.push_back(std::move(recognizer));
}

void SideDrawerController::InstallPanRecognizers() {
  // Clearing first means repeated calls never stack recognizers.
  RemovePanRecognizers();
  switch (panTargets_) {
    case PanTargets::SlidingView:
      InstallPanRecognizer(SlidingPaneView());
      // An existing tap close button adds one more recognizer besides the sliding view's and the
      // shown bar's. Null targets add none.
      if (tapCloseButton_) InstallPanRecognizer(tapCloseButton_);
      InstallPanRecognizer(ShownBar(NavigationController()));
      return;
    case PanTargets::NavigationBars:
      InstallPanRecognizer(ShownBar(NavigationController()));
      // Covers the drawer's own bar, the bar of the centre's navigation controller, and the bar
      // returned for CenterAsNavigationController(center_). Each one that is null or hidden adds
      // none.
      if (center_) InstallPanRecognizer(ShownBar(center_->NavigationController()));
      InstallPanRecognizer(ShownBar(CenterAsNavigationController(center_)));
      return;
    case PanTargets::CustomPanViewOnly:
      InstallPanRecognizer(customPanView_);
      return;
    case PanTargets::None:
    default:
      return;
  }
}

void SideDrawerController::RemovePanRecognizers() {
  for (const auto& recognizer : panRecognizers_) {
    // A recognizer no longer on any view is simply dropped from the list.
    if (const auto view = recognizer->View()) view->RemoveGestureRecognizer(recognizer.get());
  }
  panRecognizers_.clear();
}

// The toolkit has no switch control yet, the one kind of view whose horizontal swipes are its
// own; until it has, no touched view is refused, so that a swipe on a button, a key of the
// on-screen keyboard, a text field, a text view or a table row still moves the drawer.
bool SideDrawerController::IsRefusedTouchView(const ui::View& /*view*/) { return false; }

bool SideDrawerController::GestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/,
                                                               ui::Touch& touch) {
  // IsRefusedTouchView refuses nothing, so every touch is received.
  if (const auto view = touch.View(); view && IsRefusedTouchView(*view)) return false;
  // The sliding view's x at first touch becomes the start offset that PanOffsetFor passes to the
  // geometry.
  panStartOffset_ = static_cast<float>(SlidingFrame().X());
  return true;
}

bool SideDrawerController::GestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  // A side at least partly open may always be panned.
  if (static_cast<float>(SlidingFrame().X()) != 0) return true;
  const auto* pan = dynamic_cast<const ui::PanGestureRecognizer*>(&recognizer);
  if (pan == nullptr) return true;
  // At rest, the first movement picks the side. Rightward (positive) asks to open the left side,
  // leftward asks to open the right. A refusal closes that side without animation and stops the
  // gesture.
  const float x = PanOffsetFor(*pan);
  if (x > 0) {
    if (AskOpen(Side::Left, false)) return true;
    CloseLeft(false, 0, true, nullptr);
    return false;
  }
  if (x < 0) {
    if (AskOpen(Side::Right, false)) return true;
    CloseRight(false, 0, true, nullptr);
    return false;
  }
  // No horizontal movement yet also lets the gesture begin.
  return true;
}

float SideDrawerController::PanOffsetFor(const ui::PanGestureRecognizer& pan) const {
  const auto host = hostView_.lock();
  return Geometry().PanOffset(pan.TranslationInView(host.get()).x, panStartOffset_,
                              elasticOvershoot_);
}

void SideDrawerController::Panned(ui::PanGestureRecognizer& pan) {
  // With panning disabled, every state is ignored, including the end, so no settle happens.
  if (!panEnabled_) return;
  const auto px = static_cast<float>(SlidingFrame().X());
  const float x = PanOffsetFor(pan);
  // Read before the release may reinstall the recognizers, which resets this one.
  const auto host = hostView_.lock();
  const auto velocity = static_cast<float>(pan.VelocityInView(host.get()).x);

  // Crossing the centre line asks both sides; the notices wait until the move is done.
  std::function<void()> closeNotice;
  std::function<void()> openNotice;
  if (const auto delegate = delegate_) {
    // Catches a move from a right-open or centred offset to a left-open or centred one. For
    // example, px -40 to x 30 asks first to close the right side, then to open the left.
    if (px <= 0 && x >= 0 && px != x) {
      if (px < 0) {
        // A refused close leaves the view where it was for this step, with no notice.
        if (!delegate->ShouldCloseRight(*this, false)) return;
        closeNotice = [delegate, this] { delegate->RightClosed(*this, false); };
      }
      if (x > 0) {
        if (!delegate->ShouldOpenLeft(*this, false)) {
          // A refused open closes the right side at once instead of letting the pan continue past
          // the centre.
          CloseRight(false, 0, true, nullptr);
          return;
        }
        openNotice = [delegate, this] { delegate->LeftOpened(*this, false); };
      }
    } else if (px >= 0 && x <= 0 && px != x) {
      if (px > 0) {
        if (!delegate->ShouldCloseLeft(*this, false)) return;
        closeNotice = [delegate, this] { delegate->LeftClosed(*this, false); };
      }
      if (x < 0) {
        if (!delegate->ShouldOpenRight(*this, false)) {
          CloseLeft(false, 0, true, nullptr);
          return;
        }
        openNotice = [delegate, this] { delegate->RightOpened(*this, false); };
      }
    }
  }

  // Moves first and reports the pan step, so the deferred notices below see the new offset.
  ApplySlideOffset(x);
  if (const auto delegate = delegate_) delegate->PannedToOffset(*this, x);

  if (pan.State() != ui::GestureRecognizerState::Ended) {
    UpdateSideViewVisibility();
  } else {
    // On release, the tap button is removed or added by whether the centre is fully shown, before
    // the settle animation starts.
    if (SlidingFrame().X() == 0) {
      CenterBecameVisible();
    } else {
      CenterBecameHidden();
    }
    // A fast release picks its target from offset and velocity, a slow one from the offset and the
    // drawer's geometry.
    const Release release = DrawerGeometry::IsFastRelease(velocity)
                                ? DrawerGeometry::FastRelease(x, velocity)
                                : Geometry().SlowRelease(x);
    // A slow release settles without asking; a flick asks again.
    const bool callDelegate = DrawerGeometry::IsFastRelease(velocity);
    switch (release) {
      case Release::OpenLeft:
        OpenLeft(true, ui::AnimationOption::CurveEaseOut, callDelegate, nullptr);
        break;
      case Release::OpenRight:
        OpenRight(true, ui::AnimationOption::CurveEaseOut, callDelegate, nullptr);
        break;
      case Release::ShowCenter:
        ShowCenter(true, nullptr);
        break;
    }
  }
  // The close notice comes before the open notice, matching a move from one side across to the
  // other.
  if (closeNotice) closeNotice();
  if (openNotice) openNotice();
}

void SideDrawerController::CenterBecameHidden() {
  // In interactive mode the centre stays usable: no tap button is added and the recognizers stay
  // as they are.
  if (tapMode_ == HiddenCenterTapMode::Interactive) return;
  RemovePanRecognizers();
  // The button is made once and reused. It covers the centre container, resizes with it and is
  // clear so the centre shows through.
  if (!tapCloseButton_ && centerContainerView_) {
    auto button = ui::Button::WithType(ui::ButtonType::Custom);
    button->SetAutoresizingMask(ui::Autoresizing::FlexibleWidth |
                                ui::Autoresizing::FlexibleHeight);
    button->SetFrame(centerContainerView_->Bounds());
    centerContainerView_->AddSubview(button);
    button->AddTarget(this, ui::ControlEvent::TouchUpInside, [weak = Weak()](ui::Control&) {
      if (const auto self = weak.lock()) self->CenterTapped();
    });
    button->SetBackgroundColor(ui::Color::Clear());
    tapCloseButton_ = std::move(button);
  }
  if (tapCloseButton_ && centerContainerView_) {
    tapCloseButton_->SetFrame(centerContainerView_->Bounds());
  }
  // Rebuilding adds a recognizer for the new button when the drawer pans by its sliding view.
  InstallPanRecognizers();
}

void SideDrawerController::CenterBecameVisible() {
  RemovePanRecognizers();
  if (tapCloseButton_) {
    // The button and its target are dropped on every call, so the next hide makes a new one.
    tapCloseButton_->RemoveTarget(this, ui::ControlEvent::TouchUpInside);
    tapCloseButton_->RemoveFromSuperview();
  }
  tapCloseButton_.reset();
  InstallPanRecognizers();
}

void SideDrawerController::CenterTapped() {
  // Interactive mode leaves taps to the centre, so nothing closes here.
  if (tapMode_ == HiddenCenterTapMode::Interactive) return;
  const bool plain = tapMode_ == HiddenCenterTapMode::TapCloses;
  // The open side is read from the sliding frame's left edge: past 0 means left, before 0 means
  // right. TapCloses closes plainly; any other mode closes with a bounce.
  if (left_ && SlidingFrame().MinX() > 0) {
    if (plain) {
      CloseLeft(true, 0, true, nullptr);
    } else {
      CloseLeftWithBounce(nullptr, true, nullptr);
    }
  }
  if (right_ && SlidingFrame().MinX() < 0) {
    if (plain) {
      CloseRight(true, 0, true, nullptr);
    } else {
      CloseRightWithBounce(nullptr, true, nullptr);
    }
  }
}

}  // namespace uydict
