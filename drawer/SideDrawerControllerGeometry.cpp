// The drawer's geometry, open margins, shadow and rotation.

#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "drawer/SideDrawerController.h"
#include "drawer/SideDrawerControllerDelegate.h"
#include "platform/ns/Console.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace uydict {

namespace {
// Converts between the drawer's float offsets and margins and the double values the toolkit's
// rects and layers use.
double Wide(float value) { return static_cast<double>(value); }
float Narrow(double value) { return static_cast<float>(value); }
}  // namespace

// With SlideHostNavigation and a navigation controller present, the sliding view is the loaded
// view of the weakly held sliding controller. It is null if that controller is gone or its view is
// not loaded. Otherwise the centre container slides.
std::shared_ptr<ui::View> SideDrawerController::SlidingPaneView() const {
  if (hosting_ == NavigationHosting::SlideHostNavigation && NavigationController()) {
    const auto sliding = slidingPaneController_.lock();
    return sliding ? sliding->ViewIfLoaded() : nullptr;
  }
  return centerContainerView_;
}

// A zero rect when nothing slides, so every open or closed test then sees an x of 0.
ui::Rect SideDrawerController::SlidingFrame() const {
  const auto view = SlidingPaneView();
  return view ? view->Frame() : ui::kRectZero;
}

ui::Rect SideDrawerController::HostBounds() const {
  const auto host = hostView_.lock();
  return host ? host->Bounds() : ui::kRectZero;
}

// Takes the bar frame's width in landscape and its height otherwise as the bar's thickness.
float SideDrawerController::StatusBarExtent() const {
  const auto application = ui::Application::Shared();
  const ui::Rect bar = application->StatusBarFrame();
  return Narrow(ui::IsLandscape(application->StatusBarOrientation()) ? bar.Width() : bar.Height());
}

// Only a view of a class derived from the toolkit's view class (a window, say) counts as a
// screen-level host that the status bar overlaps; a plain view is taken to lie below it.
float SideDrawerController::StatusBarAllowance() const {
  if (const auto host = hostView_.lock()) {
    const ui::View& view = *host;
    if (typeid(view) == typeid(ui::View)) return 0;
  }
  // With no host at all, the full status bar extent is used as well.
  return StatusBarExtent();
}

ui::Rect SideDrawerController::CenterPaneBounds() const {
  // When the centre itself slides, its pane is the whole host.
  if (hosting_ == NavigationHosting::SlideCenter) return HostBounds();
  float barHeight = 0;
  if (const auto navigation = NavigationController(); navigation && !navigation->NavigationBarHidden()) {
    barHeight = Narrow(navigation->NavigationBar()->Frame().Height());
  }
  // Only the height shrinks and the origin stays. For example, host 320x480, a shown bar 44 high
  // and an allowance of 20 give 320x416 at the host's origin.
  return ShrinkRectBySize(HostBounds(), 0, Wide(barHeight + StatusBarAllowance()));
}

ui::Rect SideDrawerController::SidePaneBounds() const {
  if (hosting_ == NavigationHosting::SlideCenter) return HostBounds();
  // The side pane loses only the status bar allowance, taken off the top. For example, host
  // 0,0,320,480 with 20 gives 0,20,320,460.
  return InsetRectTop(HostBounds(), Wide(StatusBarAllowance()));
}

// Fresh snapshot handed to DrawerGeometry for all clamping, open and closed tests, pan and release
// math. A side counts as present only while its controller is set.
DrawerGeometry SideDrawerController::Geometry() const {
  DrawerGeometry geometry;
  geometry.width = HostBounds().Width();
  geometry.leftOpenMargin = leftOpenMargin_;
  geometry.rightOpenMargin = rightOpenMargin_;
  geometry.maxOpenMargin = maxOpenMargin_;
  geometry.hasLeft = left_ != nullptr;
  geometry.hasRight = right_ != nullptr;
  return geometry;
}

// The left side is tested against the sliding frame's left edge, the right side against its right
// edge.
bool SideDrawerController::IsLeftClosed() const {
  return Geometry().IsLeftClosed(SlidingFrame().MinX());
}
bool SideDrawerController::IsRightClosed() const {
  return Geometry().IsRightClosed(SlidingFrame().MaxX());
}
bool SideDrawerController::IsLeftOpen() const {
  return Geometry().IsLeftOpen(SlidingFrame().MinX());
}
bool SideDrawerController::IsRightOpen() const {
  return Geometry().IsRightOpen(SlidingFrame().MaxX());
}

float SideDrawerController::ClampOffset(float offset) const {
  return Geometry().ClampOffset(offset);
}

ui::Size SideDrawerController::PaneSizeForOffset(float offset) const {
  // Without shrinking, the pane is always the host's full size, whatever the offset.
  if (!shrinksCenterView_) return HostBounds().size;
  const float clamped = ClampOffset(offset);
  const ui::Rect center = CenterPaneBounds();
  // The width loses the absolute clamped offset. For example, a centre 320 wide at offset -260
  // gives a pane 60 wide.
  return ui::Size{center.Width() - Wide(std::fabs(clamped)), center.Height()};
}

ui::Rect SideDrawerController::PaneFrameForOffset(float offset) const {
  const float clamped = ClampOffset(offset);
  // A shrinking pane opened to the right (negative offset) stays at x 0 and only narrows.
  // Otherwise the pane moves to x equal to the clamped offset, always at y 0.
  const double x = shrinksCenterView_ && clamped < 0 ? 0 : Wide(clamped);
  return ui::Rect(ui::Point{x, 0}, PaneSizeForOffset(clamped));
}

void SideDrawerController::ApplySlideOffset(float offset) {
  // Stores the clamped offset but passes the raw one on, which PaneFrameForOffset clamps again.
  // The delegate hears the clamped value on every call, even when no view slides.
  slideOffset_ = ClampOffset(offset);
  if (const auto view = SlidingPaneView()) view->SetFrame(PaneFrameForOffset(offset));
  if (const auto delegate = delegate_) delegate->OffsetChanged(*this, slideOffset_);
}

void SideDrawerController::UpdateSideViewVisibility() {
  const ui::Rect frame = SlidingFrame();
  // A side view is hidden once the sliding frame no longer uncovers it. The left one hides when
  // the left edge is at or before 0, the right one when the right edge reaches the host width.
  if (left_) left_->View()->SetHidden(frame.MinX() <= 0);
  if (right_) right_->View()->SetHidden(frame.MaxX() >= HostBounds().Width());
}

// Exact comparison in double, so only identical values count as equal.
bool SideDrawerController::FloatEqual(float a, float b) { return Wide(a) - Wide(b) == 0; }

float SideDrawerController::ValueIfAnimated(bool animated, float value) {
  // A move that is not animated gets a duration of 0, so it runs through the same animation path
  // instantly.
  return animated ? value : 0;
}

double SideDrawerController::OpenSlideDuration(bool animated) {
  return Wide(ValueIfAnimated(animated, kSlideDuration));
}

double SideDrawerController::CloseSlideDuration(bool animated) {
  return Wide(ValueIfAnimated(animated, kSlideDuration));
}

ui::Rect SideDrawerController::ShrinkRectBySize(const ui::Rect& rect, double dx, double dy) {
  return ui::Rect(rect.origin, ui::Size{rect.Width() - dx, rect.Height() - dy});
}

ui::Rect SideDrawerController::InsetRectTop(const ui::Rect& rect, double d) {
  return ui::Rect(rect.X(), rect.Y() + d, rect.Width(), rect.Height() - d);
}

ui::Rect SideDrawerController::OffsetRect(const ui::Rect& rect, float dx, float dy) {
  return rect.Offset(Wide(dx), Wide(dy));
}

void SideDrawerController::SetNavigationHosting(uydict::NavigationHosting hosting) {
  // Hosting is fixed once the drawer has appeared; before that a new value simply replaces the old
  // one.
  if (hasAppeared_) {
    throw std::logic_error("the drawer's navigation hosting cannot change once it has appeared");
  }
  hosting_ = hosting;
}

// Open margins.

void SideDrawerController::SetLeftOpenMargin(float margin) { SetOpenMargin(Side::Left, margin, {}); }

void SideDrawerController::SetRightOpenMargin(float margin) {
  SetOpenMargin(Side::Right, margin, {});
}

void SideDrawerController::SetLeftOpenMargin(float margin, std::function<void(bool)> completion) {
  SetOpenMargin(Side::Left, margin, std::move(completion));
}

void SideDrawerController::SetRightOpenMargin(float margin,
                                              std::function<void(bool)> completion) {
  SetOpenMargin(Side::Right, margin, std::move(completion));
}

void SideDrawerController::SetOpenMargin(Side side, float margin,
                                         std::function<void(bool)> completion) {
  float& current = side == Side::Left ? leftOpenMargin_ : rightOpenMargin_;
  // Counts as a change only when the new margin is strictly less or greater, so a NaN on either
  // side counts as unchanged.
  const bool changes = margin < current || margin > current;
  // Animates only when the drawer has appeared, the margin changes and the sliding view sits
  // exactly at that side's open offset. Otherwise only the stored margin changes and the
  // completion is not called.
  if (hasAppeared_ && changes && FloatEqual(Narrow(SlidingFrame().X()), OpenOffset(side))) {
    // The block runs at once, inside the call.
    ui::ViewAnimation::Animate(
        Wide(kSlideDuration), 0, 0,
        [this, side, margin] {
          // Offset for the new margin: host width 320 and margin 60 give 260 for the left side and
          // -260 for the right.
          const double w = HostBounds().Width();
          ApplySlideOffset(side == Side::Left ? Narrow(w - Wide(margin)) : Narrow(Wide(margin) - w));
        },
        completion ? ui::ViewAnimation::Completion(
                         [completion = std::move(completion)](bool) { completion(true); })
                   : ui::ViewAnimation::Completion());
  }
  current = margin;
}

void SideDrawerController::SetMaxOpenMargin(float margin) {
  // The maximum is stored even when it is then ignored for a drawer with both sides.
  maxOpenMargin_ = margin;
  if (left_ && right_) {
    ns::Console::WriteLine(
        "SideDrawerController: a maximum open margin applies only to a drawer with one side");
    return;
  }
  // Only the side present is lowered to the maximum, without animation. A margin already below the
  // maximum is left as it is.
  if (left_ && leftOpenMargin_ > maxOpenMargin_) {
    SetLeftOpenMargin(maxOpenMargin_);
  } else if (right_ && rightOpenMargin_ > maxOpenMargin_) {
    SetRightOpenMargin(maxOpenMargin_);
  }
  // Reapplying the current offset clamps it against the new limits and notifies the delegate.
  ApplySlideOffset(slideOffset_);
}

// Shadow.

void SideDrawerController::ResetSavedShadow() {
  // Clears the values that RestorePaneShadow would put back.
  savedShadowRadius_ = 0;
  savedShadowOpacity_ = 0;
  savedShadowColor_.reset();
  savedShadowOffset_ = ui::Size{0, 0};
}

void SideDrawerController::ApplyPaneShadow() {
  const auto view = SlidingPaneView();
  if (!view) return;
  ui::Layer& layer = view->Layer();
  // The layer's shadow is saved before anything changes it, also when the delegate then draws its
  // own, so RestorePaneShadow can put it back.
  savedShadowRadius_ = Narrow(layer.ShadowRadius());
  savedShadowOpacity_ = layer.ShadowOpacity();
  savedShadowColor_ = layer.ShadowColor();
  savedShadowOffset_ = layer.ShadowOffset();
  if (const auto delegate = delegate_; delegate && delegate->DrawShadow(*this, layer, HostBounds())) {
    return;
  }
  // Default shadow: an unmasked layer, radius 5, half-opaque black, no offset, and an explicit
  // rectangular path over the view's current bounds.
  layer.SetMasksToBounds(false);
  layer.SetShadowRadius(5.0);
  layer.SetShadowOpacity(0.5f);
  layer.SetShadowColor(ui::Color::Black());
  layer.SetShadowOffset(ui::Size{0, 0});
  layer.SetShadowPath(ui::Path::Rectangle(view->Bounds()));
}

void SideDrawerController::RestorePaneShadow() {
  const auto view = SlidingPaneView();
  if (!view) return;
  ui::Layer& layer = view->Layer();
  layer.SetShadowRadius(Wide(savedShadowRadius_));
  layer.SetShadowOpacity(savedShadowOpacity_);
  layer.SetShadowColor(savedShadowColor_);
  layer.SetShadowOffset(savedShadowOffset_);
  // The shadow path is not saved; restoring always sets it to an empty path.
  layer.SetShadowPath(ui::Path::Empty());
}

// Rotation.

bool SideDrawerController::ShouldAutorotateToInterfaceOrientation(
    ui::InterfaceOrientation orientation) {
  // Records the width before rotation for ReflowAfterRotation. Without a centre controller, every
  // orientation is allowed.
  widthBeforeRotation_ = Narrow(HostBounds().Width());
  return center_ ? center_->ShouldAutorotateToInterfaceOrientation(orientation) : true;
}

void SideDrawerController::WillRotateToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                                            double duration) {
  ui::ViewController::WillRotateToInterfaceOrientation(orientation, duration);
  // The shadow comes off before rotating and goes back in DidRotateFromInterfaceOrientation, so
  // its rectangular path is rebuilt from the rotated bounds.
  RestorePaneShadow();
}

void SideDrawerController::WillAnimateRotationToInterfaceOrientation(
    ui::InterfaceOrientation orientation, double duration) {
  ui::ViewController::WillAnimateRotationToInterfaceOrientation(orientation, duration);
  ReflowAfterRotation();
}

void SideDrawerController::DidRotateFromInterfaceOrientation(ui::InterfaceOrientation from) {
  ui::ViewController::DidRotateFromInterfaceOrientation(from);
  ApplyPaneShadow();
}

void SideDrawerController::ReflowAfterRotation() {
  const float before = widthBeforeRotation_;
  // No recorded width (zero, negative or NaN) means no reflow. Clearing it at the end makes one
  // record serve one rotation.
  if (!(before > 0)) return;
  const double width = HostBounds().Width();
  float offset = Narrow(SlidingFrame().X());
  // Any mode other than ShiftOffset rescales the three margins for the new width and keeps the old
  // x, which ApplySlideOffset then clamps against them. ShiftOffset keeps the margins and moves
  // the offset instead.
  if (rotationAdjustment_ != RotationAdjustment::ShiftOffset) {
    SetLeftOpenMargin(DrawerGeometry::GrowForWidth(leftOpenMargin_, width, before));
    SetRightOpenMargin(DrawerGeometry::GrowForWidth(rightOpenMargin_, width, before));
    SetMaxOpenMargin(DrawerGeometry::GrowForWidth(maxOpenMargin_, width, before));
  } else {
    offset = DrawerGeometry::ShiftOffsetForWidth(offset, width, before);
  }
  ApplySlideOffset(offset);
  widthBeforeRotation_ = 0;
}

}  // namespace uydict
