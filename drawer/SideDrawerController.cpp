// Construction, child controllers, the view lifecycle, the layout passes and observation.

#include "drawer/SideDrawerController.h"

#include <chrono>
#include <typeinfo>

#include "drawer/SideDrawerControllerDelegate.h"
#include "platform/ns/BackgroundThread.h"
#include "platform/ns/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace uydict {

namespace {
constexpr ui::AutoresizingMask kFlexibleSize =
    ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;

// The key paths the drawer observes, in the toolkit's names.
constexpr std::string_view kTitlePath = ui::ViewController::kTitleKey;
constexpr std::string_view kBoundsPath = ui::View::kBoundsKey;
constexpr std::string_view kHidesBottomBarPath = ui::ViewController::kHidesBottomBarWhenPushedKey;
// Dotted paths reach into the centre's tab bar item, so a change of its title or image is heard
// without observing the item itself.
const std::string kTabBarItemTitlePath =
    std::string(ui::ViewController::kTabBarItemKey) + "." + std::string(ui::TabBarItem::kTitleKey);
const std::string kTabBarItemImagePath =
    std::string(ui::ViewController::kTabBarItemKey) + "." + std::string(ui::TabBarItem::kImageKey);

// The drawer's own view and the centre container: plain views that fill their superview,
// autoresize what they hold and clip to their bounds.
std::shared_ptr<ui::View> MakePlainView(const ui::Rect& frame) {
  auto view = ui::View::Create(frame);
  view->SetAutoresizingMask(kFlexibleSize);
  view->SetAutoresizesSubviews(true);
  view->SetClipsToBounds(true);
  return view;
}

// Both parts of the toolkit's "move to no parent", said around a removal.
void DetachFromParent(ui::ViewController& controller) {
  controller.WillMoveToParentViewController(nullptr);
  controller.RemoveFromParentViewController();
  controller.DidMoveToParentViewController(nullptr);
}
}  // namespace

// Controllers.

SideDrawerController::ControllerRange::Iterator::value_type
SideDrawerController::ControllerRange::Iterator::operator*() const {
  // Slot numbers follow the header: 0 centre, 1 left, 2 right; the past-the-end slot yields null.
  switch (slot_) {
    case 0:
      return drawer_->center_;
    case 1:
      return drawer_->left_;
    case 2:
      return drawer_->right_;
    default:
      return nullptr;
  }
}

SideDrawerController::ControllerRange::Iterator&
SideDrawerController::ControllerRange::Iterator::operator++() {
  // Advancing skips a null left or right slot, read at the time of the step. With only a right
  // controller the walk goes 0, 2, 3. The centre slot is never skipped, so begin can yield a null
  // centre.
  if (slot_ < 1 && drawer_->left_) {
    slot_ = 1;
  } else if (slot_ < 2 && drawer_->right_) {
    slot_ = 2;
  } else {
    slot_ = 3;
  }
  return *this;
}

SideDrawerController::ControllerRange::Iterator
SideDrawerController::ControllerRange::Iterator::operator++(int) {
  Iterator before = *this;
  ++*this;
  return before;
}

// Construction.

SideDrawerController::SideDrawerController(std::shared_ptr<ui::ViewController> center) {
  panEnabled_ = true;
  elasticOvershoot_ = true;
  rotationAdjustment_ = RotationAdjustment::ShiftOffset;
  SetPanTargets(PanTargets::SlidingView);
  tapMode_ = HiddenCenterTapMode::Interactive;
  SetLeftOpenMargin(kDefaultOpenMargin);
  SetRightOpenMargin(kDefaultOpenMargin);
  // hasAppeared_ is still false here, so the swap attaches and observes the centre but moves no
  // views.
  SwapCenterController(center);
}

SideDrawerController::SideDrawerController(std::shared_ptr<ui::ViewController> center,
                                           std::shared_ptr<ui::ViewController> left)
    : SideDrawerController(std::move(center)) {
  // The side controllers are attached after the centre, through the same setters used later.
  SetLeftController(left);
}

SideDrawerController::SideDrawerController(std::shared_ptr<ui::ViewController> center,
                                           std::shared_ptr<ui::ViewController> left,
                                           std::shared_ptr<ui::ViewController> right)
    : SideDrawerController(std::move(center)) {
  SetLeftController(left);
  SetRightController(right);
}

// Observations end with the Observer base; the recognizers and the button hold the drawer
// weakly, and they go away with the view.
SideDrawerController::~SideDrawerController() = default;

std::weak_ptr<SideDrawerController> SideDrawerController::Weak() {
  // Casts the object's own shared pointer down to the drawer type, so delayed actions can hold it
  // weakly.
  return std::static_pointer_cast<SideDrawerController>(Shared());
}

void SideDrawerController::SetTitle(std::optional<std::u16string> title) {
  // Equal titles stop here. This also ends the round trip where observing the centre's title calls
  // this setter, which pushes the title back to the centre.
  if (title == ui::ViewController::Title()) return;
  ui::ViewController::SetTitle(title);
  if (center_) center_->SetTitle(std::move(title));
}

void SideDrawerController::SetCenterController(
    const std::shared_ptr<ui::ViewController>& controller) {
  SwapCenterController(controller);
}

void SideDrawerController::SetLeftController(
    const std::shared_ptr<ui::ViewController>& controller) {
  if (controller == left_) return;
  // When this side already holds a controller and the incoming one sits in the other slot, the
  // lambda empties that slot, so one controller does not fill both.
  SwapChildController(Side::Left, controller, right_, [this] { SetRightController(nullptr); });
}

void SideDrawerController::SetRightController(
    const std::shared_ptr<ui::ViewController>& controller) {
  if (controller == right_) return;
  SwapChildController(Side::Right, controller, left_, [this] { SetLeftController(nullptr); });
}

std::shared_ptr<ui::ViewController> SideDrawerController::GrandParentController() const {
  // Null when there is no parent or the parent has none.
  const auto parent = ParentViewController();
  return parent ? parent->ParentViewController() : nullptr;
}

void SideDrawerController::SwapChildController(
    Side side, const std::shared_ptr<ui::ViewController>& controller,
    const std::shared_ptr<ui::ViewController>& otherSide,
    const std::function<void()>& clearOtherSide) {
  // Before the first appearance the views are left to the layout pass.
  const bool moveViews = hasAppeared_;
  // slot is a reference to left_ or right_, so the assignment below replaces the member itself.
  std::shared_ptr<ui::ViewController>& slot = side == Side::Left ? left_ : right_;
  // The copy keeps the outgoing controller alive while its slot and parent links change.
  if (const auto old = slot) {
    old->WillMoveToParentViewController(nullptr);
    // Taking the centre empties the centre slot first, for the same one-slot rule.
    if (controller == center_) SwapCenterController(nullptr);
    if (controller == otherSide && clearOtherSide) clearOtherSide();
    if (moveViews && old->IsViewLoaded()) old->ViewIfLoaded()->RemoveFromSuperview();
    old->RemoveFromParentViewController();
    old->DidMoveToParentViewController(nullptr);
  }
  slot = controller;
  if (!controller) return;
  // The incoming controller is first taken from any parent it had, this drawer included when it is
  // being reattached.
  DetachFromParent(*controller);
  const auto host = hostView_.lock();
  std::shared_ptr<ui::ViewController> parent;
  // The drawer is the parent when its own view is the host. Otherwise the side joins the drawer's
  // parent's parent, which may be null, and then no parent adds it.
  if (host && host == ViewIfLoaded()) {
    parent = Shared();
  } else {
    parent = GrandParentController();
  }
  if (parent) parent->AddChildViewController(controller);
  // After the assignment, comparing with left_ tells which side the view belongs to.
  if (moveViews) InsertSideViewAfterSwitch(controller, controller == left_);
  controller->DidMoveToParentViewController(parent.get());
}

void SideDrawerController::ReattachController(
    const std::shared_ptr<ui::ViewController>& controller) {
  // The outgoing and incoming controller are the same here, so the swap detaches it and adds it
  // back under the parent the current host calls for; no other slot is cleared.
  if (!controller) return;
  if (controller == left_) {
    SwapChildController(Side::Left, controller, nullptr, {});
  } else if (controller == right_) {
    SwapChildController(Side::Right, controller, nullptr, {});
  }
}

void SideDrawerController::InsertSideViewAfterSwitch(
    const std::shared_ptr<ui::ViewController>& controller, bool isLeft) {
  const auto view = controller->View();
  const double x = SlidingFrame().X();
  // A new side view is hidden while the sliding frame covers it: a left view shows only for x > 0,
  // a right view only for x < 0, and at x = 0 both are hidden.
  view->SetHidden(isLeft ? x <= 0 : x >= 0);
  view->SetFrame(HostBounds());
  view->SetAutoresizingMask(kFlexibleSize);
  const auto host = hostView_.lock();
  if (!host) return;
  // With a sliding controller the side view goes below its view so the centre stays on top;
  // otherwise it is added on top of the host's subviews.
  if (slidingPaneController_.lock()) {
    const auto sliding = SlidingPaneView();
    host->InsertSubviewBelow(view, sliding.get());
  } else {
    host->AddSubview(view);
  }
}

void SideDrawerController::SwapCenterController(
    const std::shared_ptr<ui::ViewController>& controller) {
  if (controller == center_) return;
  // The default frame is the host bounds; an old centre with a loaded view hands its frame to the
  // newcomer, so the swap keeps the position.
  ui::Rect frame = HostBounds();
  const bool moveViews = hasAppeared_;
  if (const auto old = center_) {
    if (old->IsViewLoaded()) frame = old->ViewIfLoaded()->Frame();
    old->WillMoveToParentViewController(nullptr);
    // The same one-slot rule as for the sides: a controller taken from a side leaves that side
    // empty.
    if (controller == left_) SetLeftController(nullptr);
    if (controller == right_) SetRightController(nullptr);
    if (moveViews) CenterBeforeSwitch(old);
    // Removes the title observation that the matching AddObserver below adds for each centre.
    StopObserving(*old, kTitlePath);
    if (mirrorTabBarItem_) StopObservingTabBarItem(*old);
    old->RemoveFromParentViewController();
    old->DidMoveToParentViewController(nullptr);
  }
  center_ = controller;
  if (!controller) return;
  AddChildViewController(controller);
  controller->AddObserver(*this, kTitlePath);
  SetTitle(controller->Title().value_or(u""));
  if (mirrorTabBarItem_) {
    ObserveTabBarItem(*controller);
    const auto item = controller->TabBarItem();
    // Unlike SetMirrorCenterTabBarItem, this copies the title and image even when they are null.
    TabBarItem()->SetTitle(item->Title());
    TabBarItem()->SetImage(item->Image());
    SetHidesBottomBarWhenPushed(controller->HidesBottomBarWhenPushed());
  }
  // Before the first appearance the view moves are left to LayoutPass.
  if (moveViews) CenterAfterSwitch(controller, frame);
  controller->DidMoveToParentViewController(this);
}

void SideDrawerController::CenterBeforeSwitch(const std::shared_ptr<ui::ViewController>& old) {
  // Shadow and recognizers come off the old sliding view before its views leave the hierarchy.
  RestorePaneShadow();
  RemovePanRecognizers();
  if (old->IsViewLoaded()) old->ViewIfLoaded()->RemoveFromSuperview();
  if (centerContainerView_) centerContainerView_->RemoveFromSuperview();
}

void SideDrawerController::CenterAfterSwitch(const std::shared_ptr<ui::ViewController>& controller,
                                             const ui::Rect& frame) {
  // The container goes back into the drawer's view before ResolveSlidingAndHostViews looks up the
  // host.
  if (centerContainerView_) View()->AddSubview(centerContainerView_);
  // A navigation centre's bar is hidden while its view moves in, so that the bar is laid out
  // afresh in the new place.
  const auto navigation = CenterAsNavigationController(controller);
  const bool barWasShown = navigation && !navigation->NavigationBarHidden();
  if (barWasShown) navigation->SetNavigationBarHidden(true, false);
  ResolveSlidingAndHostViews();
  const auto view = controller->View();
  view->SetFrame(frame);
  view->SetAutoresizingMask(kFlexibleSize);
  view->SetHidden(false);
  if (centerContainerView_) centerContainerView_->AddSubview(view);
  if (barWasShown) navigation->SetNavigationBarHidden(false, false);
  // Recognizers and shadow are put back after the new view is in place, since the sliding view may
  // now be a different one.
  InstallPanRecognizers();
  ApplyPaneShadow();
}

void SideDrawerController::SetMirrorCenterTabBarItem(bool mirror) {
  // Without a centre only the flag is stored; SwapCenterController starts observing when one is
  // attached.
  if (!center_) {
    mirrorTabBarItem_ = mirror;
    return;
  }
  // Observations of the old setting end first, so turning mirroring on twice does not observe
  // twice.
  if (mirrorTabBarItem_) StopObservingTabBarItem(*center_);
  mirrorTabBarItem_ = mirror;
  if (!mirror) return;
  ObserveTabBarItem(*center_);
  const auto item = center_->TabBarItem();
  // Only a non-null title and image are copied here.
  if (item->Title()) TabBarItem()->SetTitle(item->Title());
  if (item->Image()) TabBarItem()->SetImage(item->Image());
}

void SideDrawerController::ObserveTabBarItem(ui::ViewController& center) {
  center.AddObserver(*this, kTabBarItemTitlePath);
  center.AddObserver(*this, kTabBarItemImagePath);
  center.AddObserver(*this, kHidesBottomBarPath);
}

void SideDrawerController::StopObservingTabBarItem(ui::ViewController& center) {
  StopObserving(center, kTabBarItemTitlePath);
  StopObserving(center, kTabBarItemImagePath);
  StopObserving(center, kHidesBottomBarPath);
}

void SideDrawerController::StopObserving(ns::Observable& target, std::string_view keyPath) {
  target.RemoveObserver(*this, keyPath);
}

bool SideDrawerController::ResolveSlidingAndHostViews() {
  // In the navigation hosting mode the navigation controller's view slides inside its superview.
  // false means that superview does not exist yet, and ViewWillAppear then skips the layout pass.
  if (const auto navigation = NavigationController();
      navigation && hosting_ == NavigationHosting::SlideHostNavigation) {
    const auto navigationView = navigation->ViewIfLoaded();
    const auto superview = navigationView ? navigationView->Superview() : nullptr;
    if (!superview) return false;
    slidingPaneController_ = navigation;
    hostView_ = superview;
    return true;
  }
  // Otherwise the centre controller slides inside the drawer's own view; this branch always
  // succeeds.
  slidingPaneController_ = center_;
  hostView_ = View();
  return true;
}

std::shared_ptr<ui::NavigationController> SideDrawerController::CenterAsNavigationController(
    const std::shared_ptr<ui::ViewController>& controller) {
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller);
  if (!navigation) return nullptr;
  const ui::NavigationController& object = *navigation;
  // typeid on the referenced object gives its dynamic type, so an object of exactly the toolkit
  // class is rejected.
  if (typeid(object) == typeid(ui::NavigationController)) return nullptr;
  return navigation;
}

// Lifecycle.

void SideDrawerController::LoadView() {
  // The offset returns to closed and hasAppeared_ is cleared, so the next appearance lays out from
  // scratch.
  slideOffset_ = 0;
  hasAppeared_ = false;
  SetView(MakePlainView(ui::Screen::Main().ApplicationFrame()));
}

void SideDrawerController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  // The container is built once the view exists, sized to that view's bounds, and added above
  // nothing else.
  centerContainerView_ = MakePlainView(View()->Bounds());
  View()->AddSubview(centerContainerView_);
  ResetSavedShadow();
}

void SideDrawerController::ViewWillAppear(bool animated) {
  ui::ViewController::ViewWillAppear(animated);
  // Bounds observation starts here and ends in ViewDidDisappear.
  View()->AddObserver(*this, kBoundsPath, ns::kObserveNewValue);
  // On a repeat appearance this restores the title observation dropped in ViewDidDisappear; the
  // first time, SwapCenterController has already added it.
  if (hasAppeared_ && center_) center_->AddObserver(*this, kTitlePath);
  if (ResolveSlidingAndHostViews()) LayoutPass();
  // Set only after the pass: the reattachment inside the first pass then sees false and does not
  // insert the side views a second time.
  hasAppeared_ = true;
  // 0.01 s later the layout runs again with the stored offset; the weak capture lets a destroyed
  // drawer skip it.
  PerformAfterDelay(0.01f, [weak = Weak()] {
    if (const auto self = weak.lock()) self->DelayedPass();
  });
  InstallPanRecognizers();
  // A sliding frame at x 0 counts as the centre visible; any other x counts as hidden.
  if (SlidingFrame().X() == 0) {
    CenterBecameVisible();
  } else {
    CenterBecameHidden();
  }
}

void SideDrawerController::LayoutPass() {
  // With no host, the centre is still placed but the side views are not.
  const auto host = hostView_.lock();
  if (center_ && centerContainerView_) {
    const auto view = center_->View();
    // Removing and re-adding puts the view in the right parent wherever it was before.
    view->RemoveFromSuperview();
    centerContainerView_->AddSubview(view);
  }
  for (const auto& side : {left_, right_}) {
    if (!side || !host) continue;
    const auto view = side->View();
    view->RemoveFromSuperview();
    const auto sliding = SlidingPaneView();
    host->InsertSubviewBelow(view, sliding.get());
  }
  // The list holds copies: reattaching may run the side blocks, which change the slots.
  for (const auto& side : {left_, right_}) ReattachController(side);
  ApplySlideOffset(slideOffset_);
  if (const auto sliding = SlidingPaneView()) sliding->SetHidden(false);
  if (centerContainerView_) {
    // In the centre mode the container is the sliding view: this puts it back at 0 until the
    // delayed pass restores the offset.
    centerContainerView_->SetFrame(CenterPaneBounds());
    if (center_) {
      const auto view = center_->View();
      view->SetAutoresizingMask(kFlexibleSize);
      view->SetFrame(centerContainerView_->Bounds());
    }
  }
  for (const auto& side : {left_, right_}) {
    if (!side) continue;
    const auto view = side->View();
    // Side views fill the side pane bounds and resize with it.
    view->SetFrame(SidePaneBounds());
    view->SetAutoresizingMask(kFlexibleSize);
  }
  // The shadow goes last, on the sliding view as it now stands.
  ApplyPaneShadow();
}

void SideDrawerController::DelayedPass() {
  // When the host is gone no layout pass runs, but the stored offset and the side visibility are
  // still reapplied.
  if (hostView_.lock()) {
    ResolveSlidingAndHostViews();
    LayoutPass();
  }
  ApplySlideOffset(slideOffset_);
  UpdateSideViewVisibility();
}

// The thread only sleeps and hands the action to the main thread; the action holds the drawer
// weakly, so a drawer destroyed meanwhile is simply not laid out.
void SideDrawerController::PerformAfterDelay(float delay, std::function<void()> action) {
  // 0.01 s becomes 10 ms; a negative delay sleeps 0.
  const auto milliseconds = static_cast<long long>(static_cast<double>(delay) * 1000.0);
  ns::BackgroundThread::Start([milliseconds, action = std::move(action)]() mutable {
    ns::BackgroundThread::Sleep(std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
    // The thread waits until the main thread has run the action.
    ns::RunLoop::PostToMainAndWait(action);
    // The action, and with it the weak reference, is released on the background thread before it
    // ends.
    action = nullptr;
  });
}

void SideDrawerController::ViewDidAppear(bool animated) {
  ui::ViewController::ViewDidAppear(animated);
}

void SideDrawerController::ViewWillDisappear(bool animated) {
  ui::ViewController::ViewWillDisappear(animated);
  // Recognizers come off while hidden; ViewWillAppear installs them again.
  RemovePanRecognizers();
}

void SideDrawerController::ViewDidDisappear(bool animated) {
  ui::ViewController::ViewDidDisappear(animated);
  // Ends the bounds observation and the centre's observations, so none stays active while the
  // drawer is off screen.
  StopObserving(*View(), kBoundsPath);
  if (center_) {
    StopObserving(*center_, kTitlePath);
    if (mirrorTabBarItem_) StopObservingTabBarItem(*center_);
  }
}

void SideDrawerController::ViewDidUnload() {
  // The references are dropped before the base class handles the unload.
  CleanUp();
  ui::ViewController::ViewDidUnload();
}

void SideDrawerController::DidReceiveMemoryWarning() {
  ui::ViewController::DidReceiveMemoryWarning();
  // The warning is passed to each child that is set.
  for (const auto& controller : {center_, left_, right_}) {
    if (controller) controller->DidReceiveMemoryWarning();
  }
}

void SideDrawerController::ObserveValue(std::string_view keyPath, ns::Observable* object,
                                        const ns::ObservedChange& /*change*/, void* /*context*/) {
  // The object is compared with the centre seen as Observable, so tab-bar paths from any other
  // object fall through.
  if (center_ && object == static_cast<ns::Observable*>(center_.get())) {
    if (keyPath == kTabBarItemTitlePath) {
      TabBarItem()->SetTitle(center_->TabBarItem()->Title());
      return;
    }
    if (keyPath == kTabBarItemImagePath) {
      TabBarItem()->SetImage(center_->TabBarItem()->Image());
      return;
    }
    if (keyPath == kHidesBottomBarPath) {
      const bool hides = center_->HidesBottomBarWhenPushed();
      SetHidesBottomBarWhenPushed(hides);
      // The flag is also set on the enclosing tab bar controller when there is one.
      if (const auto tabs = TabBarController()) tabs->SetHidesBottomBarWhenPushed(hides);
      return;
    }
  }
  if (keyPath == kTitlePath) {
    // A null centre or a null title leaves the drawer with an empty title.
    const auto title = center_ ? center_->Title() : std::nullopt;
    if (Title() != title) SetTitle(title.value_or(u""));
    return;
  }
  if (keyPath == kBoundsPath) {
    const auto sliding = SlidingPaneView();
    // The sliding frame's current x, narrowed to float, is reapplied so offset and frame follow
    // the new bounds. The shadow path is then rebuilt for the new host bounds.
    ApplySlideOffset(static_cast<float>(SlidingFrame().X()));
    if (sliding) sliding->Layer().SetShadowPath(ui::Path::Rectangle(HostBounds()));
    // A navigation centre lays its bar out again for the new bounds.
    if (const auto navigation = CenterAsNavigationController(center_);
        navigation && !navigation->NavigationBarHidden()) {
      // Hiding and showing without animation makes the navigation bar lay out again.
      navigation->SetNavigationBarHidden(true, false);
      navigation->SetNavigationBarHidden(false, false);
    }
  }
}

void SideDrawerController::CleanUp() {
  // Drops the shadow record and the view references; the weak ones are just reset.
  ResetSavedShadow();
  slidingPaneController_.reset();
  hostView_.reset();
  centerContainerView_.reset();
  tapCloseButton_.reset();
}

void SideDrawerController::ReleaseControllers() {
  CleanUp();
  // The centre is released first, then each side that is set, and the recognizer list last.
  SwapCenterController(nullptr);
  if (left_) SetLeftController(nullptr);
  if (right_) SetRightController(nullptr);
  panRecognizers_.clear();
}

}  // namespace uydict
