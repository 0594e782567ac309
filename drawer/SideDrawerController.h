#pragma once
// A container controller with a centre controller on top of an optional left and right side
// controller. The centre's view sits in a container (the sliding view) that moves sideways by an
// offset: positive uncovers the left side, negative the right, 0 is closed. The drawer moves it on
// command (open, close, toggle, bounce), follows the finger with a pan, and asks and tells its
// delegate around every step.
//
// Offsets and open margins are single precision; rectangles are the toolkit's double-precision
// geometry, and every narrowing is deliberate (see DrawerGeometry).
//
// Everything runs on the main thread. The drawer never keeps itself alive: its delayed layout
// pass, its animation completions, its recognizers' and button's actions hold it weakly, and its
// observations end when it goes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawer/DrawerGeometry.h"
#include "platform/ns/Observer.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class GestureRecognizer;
class NavigationController;
class PanGestureRecognizer;
class View;
}  // namespace ui

namespace uydict {

class SideDrawerControllerDelegate;

// Where pan recognizers are installed.
enum class PanTargets : std::int32_t {
  None = 0,
  SlidingView = 1,  // the sliding view, the tap-close button and the drawer's navigation bar
  NavigationBars = 2,
  CustomPanViewOnly = 3,
};

// What touches on the centre do while a side is uncovered.
enum class HiddenCenterTapMode : std::int32_t {
  Interactive = 0,        // the centre stays interactive
  TapClosesBouncing = 1,  // a button covers it; a tap bounces the side closed (any value but 2)
  TapCloses = 2,          // a button covers it; a tap closes the side
};

// Which view slides when the drawer sits inside a navigation controller.
enum class NavigationHosting : std::int32_t {
  SlideCenter = 0,          // the centre container, inside the drawer's own view
  SlideHostNavigation = 1,  // the navigation controller's view, inside its superview
};

// What a rotation preserves.
enum class RotationAdjustment : std::int32_t {
  ShiftOffset = 0,  // the open margins; the offset shifts to keep the same centre visible
  GrowMargins = 1,  // the offset; margins grow by the change of width (any non-zero value)
};

class SideDrawerController : public ui::ViewController,
                             public ns::Observer,
                             public ui::GestureRecognizerDelegate {
 public:
  // Receives the drawer when a transition ends (and, for a bounce, between its two stages).
  using Completion = std::function<void(SideDrawerController& drawer)>;

  // An animated move takes the single-precision 0.3 s.
  static constexpr float kSlideDuration = 0.3f;
  static constexpr float kDefaultOpenMargin = 44;

  // The centre, then the left and the right controller, each read when the walk reaches it;
  // the centre is always given, also when it is null.
  class ControllerRange {
   public:
    class Iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = std::shared_ptr<ui::ViewController>;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = value_type;

      Iterator() = default;
      Iterator(const SideDrawerController* drawer, int slot) : drawer_(drawer), slot_(slot) {}
      value_type operator*() const;
      Iterator& operator++();
      Iterator operator++(int);
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }

     private:
      const SideDrawerController* drawer_ = nullptr;
      int slot_ = 3;  // 0 centre, 1 left, 2 right, 3 past the end
    };

    explicit ControllerRange(const SideDrawerController* drawer) : drawer_(drawer) {}
    Iterator begin() const { return Iterator(drawer_, 0); }
    Iterator end() const { return Iterator(drawer_, 3); }

   private:
    const SideDrawerController* drawer_;
  };

  explicit SideDrawerController(std::shared_ptr<ui::ViewController> center);
  SideDrawerController(std::shared_ptr<ui::ViewController> center,
                       std::shared_ptr<ui::ViewController> left);
  SideDrawerController(std::shared_ptr<ui::ViewController> center,
                       std::shared_ptr<ui::ViewController> left,
                       std::shared_ptr<ui::ViewController> right);
  ~SideDrawerController() override;

  // Children.
  const std::shared_ptr<ui::ViewController>& CenterController() const { return center_; }
  void SetCenterController(const std::shared_ptr<ui::ViewController>& controller);
  const std::shared_ptr<ui::ViewController>& LeftController() const { return left_; }
  void SetLeftController(const std::shared_ptr<ui::ViewController>& controller);
  const std::shared_ptr<ui::ViewController>& RightController() const { return right_; }
  void SetRightController(const std::shared_ptr<ui::ViewController>& controller);
  ControllerRange Controllers() const { return ControllerRange(this); }

  const std::shared_ptr<SideDrawerControllerDelegate>& Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<SideDrawerControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // A changed title is passed on to the centre controller.
  void SetTitle(std::optional<std::u16string> title) override;

  // Settings.
  float LeftOpenMargin() const { return leftOpenMargin_; }
  float RightOpenMargin() const { return rightOpenMargin_; }
  // Shown at a side's margin, the side follows the new margin in a 0.3 s animation.
  void SetLeftOpenMargin(float margin);
  void SetRightOpenMargin(float margin);
  // The same; the completion hears true when that animation ends (and nothing without one).
  void SetLeftOpenMargin(float margin, std::function<void(bool)> completion);
  void SetRightOpenMargin(float margin, std::function<void(bool)> completion);
  // For a drawer with one side: the most centre points that may stay visible (0: no limit).
  float MaxOpenMargin() const { return maxOpenMargin_; }
  void SetMaxOpenMargin(float margin);
  uydict::PanTargets PanTargets() const { return panTargets_; }
  void SetPanTargets(uydict::PanTargets targets);
  const std::shared_ptr<ui::View>& CustomPanView() const { return customPanView_; }
  void SetCustomPanView(const std::shared_ptr<ui::View>& view);
  uydict::HiddenCenterTapMode HiddenCenterTapMode() const { return tapMode_; }
  void SetHiddenCenterTapMode(uydict::HiddenCenterTapMode mode) { tapMode_ = mode; }
  uydict::NavigationHosting NavigationHosting() const { return hosting_; }
  // Throws std::logic_error once the view has appeared.
  void SetNavigationHosting(uydict::NavigationHosting hosting);
  uydict::RotationAdjustment RotationAdjustment() const { return rotationAdjustment_; }
  void SetRotationAdjustment(uydict::RotationAdjustment adjustment) {
    rotationAdjustment_ = adjustment;
  }
  bool MirrorCenterTabBarItem() const { return mirrorTabBarItem_; }
  void SetMirrorCenterTabBarItem(bool mirror);
  bool PanEnabled() const { return panEnabled_; }
  void SetPanEnabled(bool enabled) { panEnabled_ = enabled; }
  bool ElasticOvershoot() const { return elasticOvershoot_; }
  void SetElasticOvershoot(bool elastic) { elasticOvershoot_ = elastic; }
  bool ShrinksCenterView() const { return shrinksCenterView_; }
  void SetShrinksCenterView(bool shrinks) { shrinksCenterView_ = shrinks; }

  // Geometry and state.
  std::shared_ptr<ui::View> SlidingPaneView() const;
  ui::Rect HostBounds() const;
  float StatusBarExtent() const;
  float StatusBarAllowance() const;
  ui::Rect CenterPaneBounds() const;
  ui::Rect SidePaneBounds() const;
  bool IsLeftClosed() const;
  bool IsRightClosed() const;
  bool IsLeftOpen() const;
  bool IsRightOpen() const;
  float ClampOffset(float offset) const;
  ui::Size PaneSizeForOffset(float offset) const;
  ui::Rect PaneFrameForOffset(float offset) const;
  // The one way the drawer moves: limit, store, frame the sliding view, tell the delegate.
  void ApplySlideOffset(float offset);
  // Hides a side view exactly when the centre covers it.
  void UpdateSideViewVisibility();

  static bool FloatEqual(float a, float b);
  static float ValueIfAnimated(bool animated, float value);
  static double OpenSlideDuration(bool animated);
  static double CloseSlideDuration(bool animated);
  static ui::Rect ShrinkRectBySize(const ui::Rect& rect, double dx, double dy);
  static ui::Rect InsetRectTop(const ui::Rect& rect, double d);
  static ui::Rect OffsetRect(const ui::Rect& rect, float dx, float dy);

  // Transitions. They return true when started or when nothing needed doing, false when the
  // delegate refused; callDelegate false neither asks nor tells.
  void ShowCenter();
  void ShowCenter(bool animated);
  void ShowCenter(bool animated, const Completion& completion);
  bool ToggleLeft();
  bool ToggleLeft(bool animated);
  bool ToggleLeft(bool animated, const Completion& completion);
  bool OpenLeft();
  bool OpenLeft(bool animated);
  bool OpenLeft(bool animated, const Completion& completion);
  bool OpenLeft(bool animated, bool callDelegate, const Completion& completion);
  bool OpenLeft(bool animated, ui::AnimationOptions options, bool callDelegate,
                const Completion& completion);
  bool OpenLeftWithBounce(const Completion& bounced);
  bool OpenLeftWithBounce(const Completion& bounced, const Completion& completion);
  bool OpenLeftWithBounce(const Completion& bounced, bool callDelegate,
                          const Completion& completion);
  bool OpenLeftWithBounce(const Completion& bounced, ui::AnimationOptions options,
                          bool callDelegate, const Completion& completion);
  bool CloseLeft();
  bool CloseLeft(bool animated);
  bool CloseLeft(bool animated, const Completion& completion);
  bool CloseLeft(bool animated, bool callDelegate, const Completion& completion);
  bool CloseLeft(bool animated, ui::AnimationOptions options, bool callDelegate,
                 const Completion& completion);
  bool CloseLeftWithBounce(const Completion& bounced);
  bool CloseLeftWithBounce(const Completion& bounced, const Completion& completion);
  bool CloseLeftWithBounce(const Completion& bounced, bool callDelegate,
                           const Completion& completion);
  bool ToggleRight();
  // Closes the right side when it counts as open, else opens it.
  bool ToggleRightByOpenState();
  bool ToggleRight(bool animated);
  bool ToggleRight(bool animated, const Completion& completion);
  bool OpenRight(bool animated);
  bool OpenRight(bool animated, const Completion& completion);
  bool OpenRight(bool animated, bool callDelegate, const Completion& completion);
  bool OpenRight(bool animated, ui::AnimationOptions options, bool callDelegate,
                 const Completion& completion);
  bool OpenRightWithBounce(const Completion& bounced);
  bool OpenRightWithBounce(const Completion& bounced, const Completion& completion);
  bool OpenRightWithBounce(const Completion& bounced, bool callDelegate,
                           const Completion& completion);
  bool OpenRightWithBounce(const Completion& bounced, ui::AnimationOptions options,
                           bool callDelegate, const Completion& completion);
  bool CloseRight();
  bool CloseRight(bool animated);
  bool CloseRight(bool animated, const Completion& completion);
  bool CloseRight(bool animated, bool callDelegate, const Completion& completion);
  bool CloseRight(bool animated, ui::AnimationOptions options, bool callDelegate,
                  const Completion& completion);
  bool CloseRightWithBounce(const Completion& bounced);
  bool CloseRightWithBounce(const Completion& bounced, const Completion& completion);
  bool CloseRightWithBounce(const Completion& bounced, bool callDelegate,
                            const Completion& completion);
  // Pushes onto the centre navigation controller while the old picture slides out to the left;
  // does nothing unless the centre is a navigation controller.
  void PushOverCenterFromRight(const std::shared_ptr<ui::ViewController>& controller);

  // Panning and the centre tap.
  void InstallPanRecognizer(const std::shared_ptr<ui::View>& view);
  void InstallPanRecognizers();
  void RemovePanRecognizers();
  bool GestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                           ui::Touch& touch) override;
  bool GestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  float PanOffsetFor(const ui::PanGestureRecognizer& pan) const;
  void Panned(ui::PanGestureRecognizer& pan);
  void CenterBecameHidden();
  void CenterBecameVisible();
  void CenterTapped();

  // Rotation and shadow.
  bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;
  void WillRotateToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                        double duration) override;
  void WillAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                                 double duration) override;
  void DidRotateFromInterfaceOrientation(ui::InterfaceOrientation from) override;
  void ReflowAfterRotation();
  void ApplyPaneShadow();
  void RestorePaneShadow();

  // Lifecycle.
  void LoadView() override;
  void ViewDidLoad() override;
  void ViewDidUnload() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  void ViewDidDisappear(bool animated) override;
  void DidReceiveMemoryWarning() override;
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override;

  // Drops the view references and the saved shadow, then all three controllers and the
  // recognizer list.
  void ReleaseControllers();

  // The touched views whose touches never reach the drawer's recognizers.
  static bool IsRefusedTouchView(const ui::View& view);
  // The centre taken as a navigation controller: only a strict descendant of the toolkit's
  // navigation controller class counts.
  static std::shared_ptr<ui::NavigationController> CenterAsNavigationController(
      const std::shared_ptr<ui::ViewController>& controller);

 private:
  enum class Side { Left, Right };
  struct Transition;

  // Children and lifecycle.
  void SwapChildController(Side side, const std::shared_ptr<ui::ViewController>& controller,
                           const std::shared_ptr<ui::ViewController>& otherSide,
                           const std::function<void()>& clearOtherSide);
  void SwapCenterController(const std::shared_ptr<ui::ViewController>& controller);
  void InsertSideViewAfterSwitch(const std::shared_ptr<ui::ViewController>& controller,
                                 bool isLeft);
  void CenterBeforeSwitch(const std::shared_ptr<ui::ViewController>& old);
  void CenterAfterSwitch(const std::shared_ptr<ui::ViewController>& controller,
                         const ui::Rect& frame);
  std::shared_ptr<ui::ViewController> GrandParentController() const;
  void ReattachController(const std::shared_ptr<ui::ViewController>& controller);
  bool ResolveSlidingAndHostViews();
  void LayoutPass();
  void DelayedPass();
  void PerformAfterDelay(float delay, std::function<void()> action);
  void StopObserving(ns::Observable& target, std::string_view keyPath);
  void ObserveTabBarItem(ui::ViewController& center);
  void StopObservingTabBarItem(ui::ViewController& center);
  void CleanUp();
  void ResetSavedShadow();
  void SetOpenMargin(Side side, float margin, std::function<void(bool)> completion);

  // Transitions, one body for both sides.
  bool Open(Side side, bool animated, ui::AnimationOptions options, bool callDelegate,
            const Completion& completion);
  bool Close(Side side, bool animated, ui::AnimationOptions options, bool callDelegate,
             const Completion& completion);
  bool OpenWithBounce(Side side, const Completion& bounced, ui::AnimationOptions options,
                      bool callDelegate, const Completion& completion);
  bool CloseWithBounce(Side side, const Completion& bounced, bool callDelegate,
                       const Completion& completion);
  bool IsAtOpenPosition(Side side) const;
  bool IsClosed(Side side) const;
  float OpenOffset(Side side) const;
  float BounceOutOffset(Side side) const;
  const std::shared_ptr<ui::ViewController>& SideController(Side side) const;
  void ShowSideView(Side side);
  bool AskOpen(Side side, bool animated);
  bool AskClose(Side side, bool animated);
  void TellOpened(Side side, bool animated);
  void TellClosed(Side side, bool animated);
  void TellCenterShown(bool animated);

  DrawerGeometry Geometry() const;
  ui::Rect SlidingFrame() const;
  std::weak_ptr<SideDrawerController> Weak();

  std::vector<std::shared_ptr<ui::GestureRecognizer>> panRecognizers_;
  // Weak: in the navigation hosting mode they are the controller that holds the drawer and the
  // superview of its view.
  std::weak_ptr<ui::ViewController> slidingPaneController_;
  std::weak_ptr<ui::View> hostView_;
  std::optional<ui::Color> savedShadowColor_;
  std::shared_ptr<ui::View> centerContainerView_;
  std::shared_ptr<ui::Button> tapCloseButton_;
  std::shared_ptr<ui::ViewController> center_;
  std::shared_ptr<ui::ViewController> left_;
  std::shared_ptr<ui::ViewController> right_;
  std::shared_ptr<ui::View> customPanView_;
  std::shared_ptr<SideDrawerControllerDelegate> delegate_;
  uydict::HiddenCenterTapMode tapMode_ = uydict::HiddenCenterTapMode::Interactive;
  bool hasAppeared_ = false;
  float savedShadowRadius_ = 0;
  ui::Size savedShadowOffset_;
  float savedShadowOpacity_ = 0;
  float slideOffset_ = 0;
  float widthBeforeRotation_ = 0;
  float panStartOffset_ = 0;
  float rightOpenMargin_ = kDefaultOpenMargin;
  float leftOpenMargin_ = kDefaultOpenMargin;
  uydict::NavigationHosting hosting_ = uydict::NavigationHosting::SlideCenter;
  uydict::PanTargets panTargets_ = uydict::PanTargets::SlidingView;
  float maxOpenMargin_ = 0;
  bool mirrorTabBarItem_ = false;
  bool panEnabled_ = true;
  bool elasticOvershoot_ = true;
  bool shrinksCenterView_ = false;
  uydict::RotationAdjustment rotationAdjustment_ = uydict::RotationAdjustment::ShiftOffset;
};

}  // namespace uydict
