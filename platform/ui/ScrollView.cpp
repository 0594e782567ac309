/*
 * Drives a scroll view whose bounds origin is the content offset, moved by its own pan, the wheel,
 * code and a per-frame ticker. Panned records a drag's start, feeds FollowFinger while the finger
 * moves, and at lift chooses between deceleration and rest. StartMotion subscribes Tick to the
 * frame ticker, which either eases an animated scroll or steps each axis through velocity decay
 * and a critically damped spring back to the edge. Every offset change goes through ApplyOffset.
 * The pan and indicators are made lazily by InstallParts, once the view has a shared owner.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Below this speed (points per second) the content has come to rest.
constexpr double kRestSpeed = 10;
// Nearer than this to its edge, a spring that has come to rest snaps onto it.
constexpr double kRestDistance = 0.5;
constexpr Color kIndicatorColor = Color::Rgba(0, 0, 0, 0.35);

// With low above high the result is low.
double Clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }
}  // namespace

// The scroll view's own pan: it refuses movements along an axis the view cannot scroll, stops
// the content where it is when a finger comes down, and lets a content left past an edge spring
// back once the touch is over without a drag.
class ScrollView::Pan : public ui::PanGestureRecognizer {
 public:
  // The action holds the view weakly, since the view holds this recognizer strongly; once the view
  // is gone the action does nothing.
  explicit Pan(const std::shared_ptr<ScrollView>& owner)
      : ui::PanGestureRecognizer([weak = std::weak_ptr<ScrollView>(owner)](GestureRecognizer& g) {
          if (const auto view = weak.lock()) view->Panned(static_cast<ui::PanGestureRecognizer&>(g));
        }),
        owner_(owner) {}

  void TouchesBegan(const TouchList& touches, const TouchEvent& event) override {
    ui::PanGestureRecognizer::TouchesBegan(touches, event);
    // The base runs first; then any deceleration, spring-back or animated scroll stops, even
    // before a pan begins.
    if (const auto owner = owner_.lock()) owner->TouchDown();
  }

 protected:
  bool BeginsForMovement(const Point& translation) const override {
    const auto owner = owner_.lock();
    if (!owner) return false;
    // Ties go vertical: a first movement of (3, -3) asks CanScrollVertically, one of (4, 1) asks
    // CanScrollHorizontally. With the owner gone it never begins.
    const bool vertical = std::abs(translation.y) >= std::abs(translation.x);
    return vertical ? owner->CanScrollVertically() : owner->CanScrollHorizontally();
  }

  void Reset() override {
    ui::PanGestureRecognizer::Reset();
    // After the base resets, the owner springs back a content left past an edge, if no drag or
    // motion is running.
    if (const auto owner = owner_.lock()) owner->TouchSequenceEnded();
  }

 private:
  // Weak for the same reason as the action: the view owns this recognizer through pan_.
  std::weak_ptr<ScrollView> owner_;
};

ScrollView::ScrollView() : ScrollView(kRectZero) {}

// Only the part of the content at the offset is drawn.
ScrollView::ScrollView(const Rect& frame) : View(frame) { SetClipsToBounds(true); }

ScrollView::~ScrollView() = default;

std::shared_ptr<ScrollView> ScrollView::SharedScroll() {
  return std::static_pointer_cast<ScrollView>(Shared());
}

// Subviews and recognizers need the view's shared owner, which a constructor does not have yet.
void ScrollView::InstallParts() {
  // Runs at most once; while weak_from_this is expired it does nothing, and a later call from an
  // accessor or a move into a superview retries.
  if (partsInstalled_ || weak_from_this().expired()) return;
  partsInstalled_ = true;
  const auto self = SharedScroll();
  pan_ = std::make_shared<Pan>(self);
  AddGestureRecognizer(pan_);
  // Both indicators start transparent; ShowIndicators raises their alpha and FadeIndicators
  // animates it back to zero.
  for (auto* indicator : {&verticalIndicator_, &horizontalIndicator_}) {
    *indicator = View::Create<ImageView>();
    (*indicator)->SetBackgroundColor(kIndicatorColor);
    (*indicator)->Layer().SetCornerRadius(kIndicatorThickness / 2);
    (*indicator)->SetAlpha(0);
    AddSubview(*indicator);
  }
  LayoutIndicators();
}

// The result is null only while the view has no shared owner.
std::shared_ptr<PanGestureRecognizer> ScrollView::PanGestureRecognizer() {
  InstallParts();
  return pan_;
}

std::shared_ptr<ImageView> ScrollView::VerticalScrollIndicator() {
  InstallParts();
  return verticalIndicator_;
}

std::shared_ptr<ImageView> ScrollView::HorizontalScrollIndicator() {
  InstallParts();
  return horizontalIndicator_;
}

void ScrollView::DidMoveToSuperview() { InstallParts(); }
void ScrollView::DidMoveToWindow() {
  InstallParts();
  // The keyboard area may have gone while the view was out of every window (a tab switched away
  // from), when the notice passed it by.
  if (adjustsForKeyboard_ && Window()) KeepOffsetInside(false);
}

void ScrollView::LayoutSubviews() {
  InstallParts();
  LayoutIndicators();
}

void ScrollView::SetContentSize(const Size& size) {
  // An equal size returns early. The offset is never touched here; a caller whose content shrank
  // calls KeepOffsetInside.
  if (size == contentSize_) return;
  contentSize_ = size;
  LayoutIndicators();
}

Point ScrollView::MaximumContentOffset() const {
  // Example: content 320 x 1000 in a 320 x 480 frame with a 216-point keyboard inset gives (0,
  // 736); content shorter than the frame gives 0.
  return Point{std::max(0.0, contentSize_.width - Frame().Width()),
               std::max(0.0, ScrollHeight() - Frame().Height())};
}

Point ScrollView::TargetOffset() const {
  return motion_ == Motion::Animating ? animationTo_ : ContentOffset();
}

double ScrollView::ScrollHeight() const { return contentSize_.height + KeyboardInset(); }

double ScrollView::KeyboardInset() const {
  if (!adjustsForKeyboard_) return 0;
  const auto& area = KeyboardArea::Shared();
  const class Window* window = Window();
  // No inset unless the area shows over a visible window whose level is below the area's.
  if (!area.Visible() || window == nullptr || window->Hidden() ||
      window->WindowLevel() >= KeyboardArea::kWindowLevel) {
    return 0;
  }
  // Where the area ends its slide: the inset is there from the slide's first frame.
  const Rect covering = area.Frame();
  const Rect frame = ConvertRectToView(Bounds(), nullptr);
  // An empty area, or one beside the view with no horizontal overlap, gives no inset.
  if (covering.Height() <= 0 || covering.MaxX() <= frame.MinX() || covering.MinX() >= frame.MaxX()) {
    return 0;
  }
  // Example: a view 400 tall ending at y 568 with the area from y 352 gets 216; an area starting
  // above the view's top is clamped to 400.
  return Clamp(frame.MaxY() - covering.MinY(), 0, frame.Height());
}

Rect ScrollView::UncoveredBounds() const {
  const Rect bounds = Bounds();
  return Rect(bounds.origin, Size{bounds.Width(), bounds.Height() - KeyboardInset()});
}

void ScrollView::ScrollRectToVisible(const Rect& rect, bool animated) {
  const Rect visible = UncoveredBounds();
  const Point maximum = MaximumContentOffset();
  // Along one axis: the offset that shows [low, high] in a window `length` long at `offset`.
  const auto follow = [](double offset, double length, double low, double high, double most) {
    // A rectangle taller than the window, or starting above it, is shown from its top. Example:
    // offset 0, length 400, rect 500 to 540 moves to 140; a rect from 50 to 90 keeps 0.
    if (high - low > length || low < offset) return Clamp(low, 0, most);
    if (high > offset + length) return Clamp(high - length, 0, most);
    return offset;
  };
  // Measured from where an animated scroll ends, so a call during one does not undo its target.
  const Point from = TargetOffset();
  const Point offset{follow(from.x, visible.Width(), rect.MinX(), rect.MaxX(), maximum.x),
                     follow(from.y, visible.Height(), rect.MinY(), rect.MaxY(), maximum.y)};
  // When nothing moves, motion in progress is not stopped.
  if (offset != from) SetContentOffset(offset, animated);
}

void ScrollView::KeepOffsetInside(bool animated) {
  if (dragging_) {
    FollowFinger();
    return;
  }
  if (motion_ == Motion::Decelerating) {
    // Each frame springs back to the end as it is then, also along an axis already at rest.
    x_.settled = y_.settled = false;
    return;
  }
  const Point maximum = MaximumContentOffset();
  const Point offset = TargetOffset();
  const Point inside{Clamp(offset.x, 0, maximum.x), Clamp(offset.y, 0, maximum.y)};
  if (inside != offset) SetContentOffset(inside, animated);
}

void ScrollView::KeyboardAreaChanged() {
  if (adjustsForKeyboard_) KeepOffsetInside(true);
}

void ScrollView::SetScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  if (pan_) pan_->SetEnabled(enabled);
}

bool ScrollView::CanScrollVertically() const {
  // AlwaysBounceVertical makes content that fits scrollable, so it can still be pulled and spring
  // back.
  return scrollEnabled_ && (ScrollHeight() > Frame().Height() || alwaysBounceVertical_);
}

bool ScrollView::CanScrollHorizontally() const {
  return scrollEnabled_ && (contentSize_.width > Frame().Width() || alwaysBounceHorizontal_);
}

bool ScrollView::OutOfBounds() const {
  const Point offset = ContentOffset();
  const Point maximum = MaximumContentOffset();
  return offset.x < 0 || offset.y < 0 || offset.x > maximum.x || offset.y > maximum.y;
}

double ScrollView::RubberBand(double overshoot, double dimension) {
  // The negated test also sends NaN to zero. Example: overshoot 100 in 480 points gives about
  // 49.3; the result nears but never reaches the dimension.
  if (!(overshoot > 0) || !(dimension > 0)) return 0;
  return (1 - 1 / (overshoot * kRubberBandFactor / dimension + 1)) * dimension;
}

double ScrollView::RubberBandTravel(double shown, double dimension) {
  if (!(shown > 0) || !(dimension > 0)) return 0;
  if (shown >= dimension) return std::numeric_limits<double>::infinity();
  // The inverse of RubberBand: 49.3 shown in 480 points gives back about 100.
  return (1 / (1 - shown / dimension) - 1) * dimension / kRubberBandFactor;
}

void ScrollView::SetContentOffset(const Point& offset, bool animated) {
  const Point current = ContentOffset();
  // Any fling, spring or earlier animation stops before the new offset is applied.
  StopMotion();
  if (dragging_) {
    // A drag in progress goes on from the new place.
    dragStartOffset_.x += offset.x - current.x;
    dragStartOffset_.y += offset.y - current.y;
  }
  // Counted even when the offset is unchanged, so a listener at a drag's end that sets any offset
  // still suppresses the deceleration.
  ++codeScrolls_;
  if (!animated || offset == current) {
    ApplyOffset(offset);
    return;
  }
  animationFrom_ = current;
  animationTo_ = offset;
  StartMotion(Motion::Animating);
}

void ScrollView::ApplyOffset(Point offset) {
  if (offset == ContentOffset()) return;
  // A strong reference for the call's duration, so a listener that releases the view does not
  // destroy it mid-call.
  const auto self = SharedScroll();
  SetBounds(Rect(offset, Frame().size));
  LayoutIndicators();
  // Subclasses lay out first, then the delegate hears Scrolled, then the event.
  ContentOffsetDidChange();
  if (const auto delegate = delegate_) delegate->Scrolled(*this);
  scrolled_.Raise(*this);
}

bool ScrollView::ScrollByWheel(const Point& delta) {
  if (!scrollEnabled_) return false;
  // Unlike a pan, the wheel ignores AlwaysBounce: an axis counts only when its content overflows.
  const bool horizontal = delta.x != 0 && contentSize_.width > Frame().Width();
  const bool vertical = delta.y != 0 && ScrollHeight() > Frame().Height();
  if (!horizontal && !vertical) return false;
  // During a drag the wheel is swallowed without moving anything.
  if (dragging_) return true;
  StopMotion();
  const Point maximum = MaximumContentOffset();
  Point offset = ContentOffset();
  if (horizontal) offset.x = Clamp(offset.x + delta.x, 0, maximum.x);
  // Example: offset 730, delta 20, maximum 736 stops at 736; the wheel never goes past an edge.
  if (vertical) offset.y = Clamp(offset.y + delta.y, 0, maximum.y);
  ApplyOffset(offset);
  return true;
}

void ScrollView::Panned(class PanGestureRecognizer& pan) {
  const auto self = SharedScroll();
  switch (pan.State()) {
    case GestureRecognizerState::Began: {
      StopMotion();
      dragStartOffset_ = ContentOffset();
      // The pan begins after some movement, so the start translation is recorded and FollowFinger
      // uses only differences from it.
      dragStartTranslation_ = pan.TranslationInView(this);
      dragTranslation_ = dragStartTranslation_;
      dragMaximum_ = MaximumContentOffset();
      WillBeginDragging();
      // Set after WillBeginDragging, so the subclass hook still sees no drag in progress.
      dragging_ = true;
      ShowIndicators();
      if (const auto delegate = delegate_) delegate->DraggingStarted(*this);
      draggingStarted_.Raise(*this);
      return;
    }
    case GestureRecognizerState::Changed: {
      // A Changed without a Began, or after SetContentOffset's StopMotion... no, only a Changed
      // not preceded by a handled Began, is ignored.
      if (!dragging_) return;
      dragTranslation_ = pan.TranslationInView(this);
      FollowFinger();
      return;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled: {
      if (!dragging_) return;
      dragging_ = false;
      const Point velocity = pan.State() == GestureRecognizerState::Ended
                                 ? pan.VelocityInView(this)
                                 : Point{};
      const Point offset = ContentOffset();
      const Point maximum = MaximumContentOffset();
      // Content left past an edge springs back from rest; inside, it carries the finger's speed.
      x_.velocity = CanScrollHorizontally() && offset.x >= 0 && offset.x <= maximum.x ? -velocity.x : 0;
      y_.velocity = CanScrollVertically() && offset.y >= 0 && offset.y <= maximum.y ? -velocity.y : 0;
      // Decelerates when a spring-back is due or either axis moves at least 10 points per second.
      const bool willDecelerate = OutOfBounds() || std::abs(x_.velocity) >= kRestSpeed ||
                                  std::abs(y_.velocity) >= kRestSpeed;
      const auto scrollsBefore = codeScrolls_;
      if (const auto delegate = delegate_) delegate->DraggingEnded(*this, willDecelerate);
      draggingEnded_.Raise(*this, willDecelerate);
      // A listener that moved the offset itself, or a new drag, has the last word.
      if (willDecelerate && scrollsBefore == codeScrolls_ && !dragging_ && motion_ == Motion::None) {
        StartMotion(Motion::Decelerating);
      } else if (motion_ == Motion::None) {
        x_ = y_ = Axis{};
        FadeIndicators();
      }
      return;
    }
    default:
      return;
  }
}

void ScrollView::FollowFinger() {
  const Point maximum = MaximumContentOffset();
  // Of the finger's travel, what lies past the end only because the end came nearer is dropped.
  const auto rebase = [](double& start, double moved, double before, double now) {
    const double wanted = start - moved;
    // Example: start 700, finger moved up 100, so wanted is 800, 64 past an end of 736. If the end
    // falls to 600, start drops by 136 to 564, and wanted 664 is still 64 past.
    if (now < before && wanted > now) start -= std::min(before - now, wanted - now);
  };
  rebase(dragStartOffset_.x, dragTranslation_.x - dragStartTranslation_.x, dragMaximum_.x, maximum.x);
  rebase(dragStartOffset_.y, dragTranslation_.y - dragStartTranslation_.y, dragMaximum_.y, maximum.y);
  dragMaximum_ = maximum;
  const auto follow = [this](double wanted, double maximumOffset, double dimension) {
    // Without bounces the content stops at the edge.
    if (wanted < 0) return bounces_ ? -RubberBand(-wanted, dimension) : 0.0;
    if (wanted > maximumOffset) {
      return bounces_ ? maximumOffset + RubberBand(wanted - maximumOffset, dimension)
                      : maximumOffset;
    }
    return wanted;
  };
  // Along an axis that it does not scroll (any more) the finger only keeps it inside.
  Point offset{Clamp(ContentOffset().x, 0, maximum.x), Clamp(ContentOffset().y, 0, maximum.y)};
  if (CanScrollHorizontally()) {
    offset.x = follow(dragStartOffset_.x - (dragTranslation_.x - dragStartTranslation_.x), maximum.x,
                      Frame().Width());
  }
  if (CanScrollVertically()) {
    offset.y = follow(dragStartOffset_.y - (dragTranslation_.y - dragStartTranslation_.y), maximum.y,
                      Frame().Height());
  }
  ApplyOffset(offset);
}

void ScrollView::TouchDown() {
  if (motion_ != Motion::None) StopMotion();
}

void ScrollView::TouchSequenceEnded() {
  // Springs back only a content left past an edge with no drag or motion running.
  if (!dragging_ && motion_ == Motion::None && OutOfBounds()) {
    x_ = y_ = Axis{};
    StartMotion(Motion::Decelerating);
  }
}

void ScrollView::StartMotion(Motion motion) {
  motion_ = motion;
  // The animation's time and the first frame's dt both count from here.
  lastTick_ = ViewAnimation::Now();
  animationStart_ = lastTick_;
  x_.settled = false;
  y_.settled = false;
  if (motion == Motion::Decelerating) ShowIndicators();
  // Subscribes only once; a running ticker is reused, and the weak capture lets the view die while
  // subscribed.
  if (!ticker_.Active()) {
    ticker_ = FrameTicker::Listen([weak = std::weak_ptr<ScrollView>(SharedScroll())](double now) {
      if (const auto view = weak.lock()) view->Tick(now);
    });
  }
}

void ScrollView::StopMotion() {
  if (motion_ == Motion::None) return;
  // Velocities are cleared and the indicators fade, unless a drag still shows them.
  ticker_.Cancel();
  motion_ = Motion::None;
  x_ = y_ = Axis{};
  if (!dragging_) FadeIndicators();
}

void ScrollView::Tick(double now) {
  const auto self = SharedScroll();
  // Never negative, so a clock step back cannot reverse the motion.
  const double dt = std::max(0.0, now - lastTick_);
  lastTick_ = now;
  if (motion_ == Motion::Animating) {
    const double p = Clamp((now - animationStart_) / kAnimatedScrollDuration, 0, 1);
    // Quadratic ease-in-out: p 0.25 gives 0.125 and p 0.75 gives 0.875.
    const double eased = p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    const Point target = animationTo_;
    if (p >= 1) {
      // Motion stops before the last offset applies, so Scrolled listeners see no animation in
      // progress.
      StopMotion();
      ApplyOffset(target);
      return;
    }
    ApplyOffset(Point{animationFrom_.x + (target.x - animationFrom_.x) * eased,
                      animationFrom_.y + (target.y - animationFrom_.y) * eased});
    return;
  }
  Point offset = ContentOffset();
  const Point maximum = MaximumContentOffset();
  StepAxis(offset.x, x_, maximum.x, dt);
  StepAxis(offset.y, y_, maximum.y, dt);
  // Stops once both axes are settled, still applying this frame's step.
  if (x_.settled && y_.settled) StopMotion();
  ApplyOffset(offset);
}

void ScrollView::StepAxis(double& position, Axis& axis, double maximum, double dt) const {
  if (axis.settled) return;
  const double edge = Clamp(position, 0, maximum);
  // Past an edge the spring pulls toward the clamped edge; inside, the velocity decays.
  if (position != edge) {
    // A critically damped spring, solved exactly so that long frames stay stable.
    const double w = kSpringStiffness;
    const double x0 = position - edge;
    const double v0 = axis.velocity;
    const double decay = std::exp(-w * dt);
    // Example: x0 50, v0 0, w 12, dt 1/60 gives a decay of 0.819, x about 49.1 and v about -98.
    const double x = (x0 + (v0 + w * x0) * dt) * decay;
    const double v = (v0 - w * (v0 + w * x0) * dt) * decay;
    // Snaps onto the edge once within half a point and slower than 10 points per second.
    if (std::abs(x) < kRestDistance && std::abs(v) < kRestSpeed) {
      position = edge;
      axis = Axis{};
      return;
    }
    position = edge + x;
    axis.velocity = v;
    return;
  }
  // Exponential decay of the velocity, with the distance it covers over the frame.
  const double perSecond = 1000 * std::log(kDecelerationRate);
  const double decay = std::exp(perSecond * dt);
  position += axis.velocity * (decay - 1) / perSecond;
  axis.velocity *= decay;
  // Without bounces the decay stops dead at the edge.
  if (!bounces_ && (position < 0 || position > maximum)) {
    position = Clamp(position, 0, maximum);
    axis.velocity = 0;
  }
  // Settles only inside the bounds; a slow axis past an edge stays unsettled, and the spring takes
  // it from the next frame.
  if (std::abs(axis.velocity) < kRestSpeed && position >= 0 && position <= maximum) axis = Axis{};
}

void ScrollView::ShowIndicators() {
  InstallParts();
  // Nothing is shown while the view has no shared owner.
  if (!partsInstalled_) return;
  const std::pair<const std::shared_ptr<ImageView>*, bool> indicators[] = {
      {&verticalIndicator_, showsVertical_ && ScrollHeight() > Frame().Height()},
      {&horizontalIndicator_, showsHorizontal_ && contentSize_.width > Frame().Width()}};
  for (const auto& [indicator, shown] : indicators) {
    if (!shown) continue;
    // Raised above content subviews added since.
    BringSubviewToFront(indicator->get());
    (*indicator)->SetAlpha(1);
  }
  LayoutIndicators();
}

void ScrollView::FadeIndicators() {
  if (!partsInstalled_) return;
  // Already hidden indicators start no animation.
  if (verticalIndicator_->Alpha() == 0 && horizontalIndicator_->Alpha() == 0) return;
  ViewAnimation::Animate(kIndicatorFadeDuration, [vertical = verticalIndicator_,
                                                  horizontal = horizontalIndicator_] {
    vertical->SetAlpha(0);
    horizontal->SetAlpha(0);
  });
}

void ScrollView::LayoutIndicators() {
  if (!partsInstalled_) return;
  // Their tracks end above the keyboard area.
  const Rect bounds = UncoveredBounds();
  const Point maximum = MaximumContentOffset();
  // Along one axis: where the indicator starts and how long it is; shorter past an edge.
  const auto place = [](double offset, double maximumOffset, double visible, double content,
                        double& start, double& length) {
    const double track = visible - 2 * kIndicatorInset;
    const double overshoot = offset < 0 ? -offset : std::max(0.0, offset - maximumOffset);
    length = content > 0 ? track * std::min(1.0, visible / content) : track;
    length = std::max(kIndicatorMinimumLength, length - overshoot);
    const double progress = maximumOffset > 0 ? Clamp(offset / maximumOffset, 0, 1) : 0;
    // In content coordinates, since offset is the bounds origin. Example: visible 400, content
    // 1000, offset 300 of 600: track 396, length 158.4, start 420.8; an offset of -50 cuts the
    // length to 108.4.
    start = offset + kIndicatorInset + (track - length) * progress;
  };
  double start = 0;
  double length = 0;
  place(bounds.Y(), maximum.y, bounds.Height(), contentSize_.height, start, length);
  verticalIndicator_->SetFrame(Rect(bounds.MaxX() - kIndicatorInset - kIndicatorThickness, start,
                                    kIndicatorThickness, length));
  place(bounds.X(), maximum.x, bounds.Width(), contentSize_.width, start, length);
  horizontalIndicator_->SetFrame(Rect(start, bounds.MaxY() - kIndicatorInset - kIndicatorThickness,
                                      length, kIndicatorThickness));
}

}  // namespace ui
