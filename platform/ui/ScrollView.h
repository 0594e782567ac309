#pragma once
// A view that shows a part of larger content: the bounds origin is the content offset. Its own
// pan begins only along an axis it can scroll (the dominant axis of the first movement), so that
// other movements reach the recognizers of its ancestors, and it takes the touch from the content
// once it begins. While dragging the offset follows the finger, with a rubber band past either
// end; at lift the delegate hears DraggingEnded first, then the content decelerates from the
// finger's velocity and springs back to the nearest edge, frame by frame on the frame ticker.
// Every change of the offset, and only a change, is reported as Scrolled.
//
// A scroll view that adjusts for the keyboard area (tables and text views do) can scroll its
// content as much further as the area covers of its bottom while it shows: its end then comes
// into view above the on-screen keyboard or the accessory bar, as the phone's inset under the
// keyboard gives it. When the area goes, an offset left past the end moves back inside it.
//
// The scroll indicators are image views among the subviews; they are put in place once the
// scroll view is in a superview (subclasses that override DidMoveToSuperview, DidMoveToWindow or
// LayoutSubviews call the base).

#include <cstdint>
#include <memory>

#include "platform/ns/Event.h"
#include "platform/ui/FrameTicker.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView;
class PanGestureRecognizer;
class ScrollViewDelegate;

class ScrollView : public View {
 public:
  // The phone's rubber band: how much of the finger's travel past an edge the content follows.
  static constexpr double kRubberBandFactor = 0.55;
  // Of the velocity, this fraction is left after each millisecond of deceleration.
  static constexpr double kDecelerationRate = 0.998;
  // The spring back to an edge (critically damped), in radians per second.
  static constexpr double kSpringStiffness = 12;
  static constexpr double kAnimatedScrollDuration = 0.3;
  static constexpr double kIndicatorThickness = 2.5;
  static constexpr double kIndicatorInset = 2;
  static constexpr double kIndicatorMinimumLength = 9;
  static constexpr double kIndicatorFadeDuration = 0.25;

  using ScrolledEvent = ns::Event<ScrollView&>;
  using DraggingStartedEvent = ns::Event<ScrollView&>;
  using DraggingEndedEvent = ns::Event<ScrollView&, bool>;

  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  const Size& ContentSize() const { return contentSize_; }
  void SetContentSize(const Size& size);
  Point ContentOffset() const { return Bounds().origin; }
  // Stops any deceleration, spring-back or earlier animated scroll; animated, the offset moves
  // there over a short ease-in-out, one Scrolled per frame.
  void SetContentOffset(const Point& offset, bool animated = false);
  // The largest offset that shows no space past the content's far end above the keyboard area
  // (never negative).
  Point MaximumContentOffset() const;

  bool AdjustsForKeyboardArea() const { return adjustsForKeyboard_; }
  void SetAdjustsForKeyboardArea(bool adjusts) { adjustsForKeyboard_ = adjusts; }
  // How much of the view's bottom the keyboard area covers while it shows over the view's
  // window (0 for a view that does not adjust for it).
  double KeyboardInset() const;
  // The bounds less the part the keyboard area covers.
  Rect UncoveredBounds() const;
  // Scrolls as little as brings `rect` (content coordinates) into the uncovered bounds; of a
  // rectangle taller than them, the top.
  void ScrollRectToVisible(const Rect& rect, bool animated);
  // The keyboard area has shown or gone (told on the main run loop after the change, see
  // KeyboardArea): by default an offset left past the content moves back inside it.
  virtual void KeyboardAreaChanged();
  // For content that shrank (or an end that the keyboard area brought nearer): an offset at
  // rest, or where an animated scroll goes, that lies past the content moves back inside it. A
  // motion in progress goes on against the content as it is now, as it would by itself at its
  // next step: a drag at once, going on from the new end (a pull past the old end stays a pull
  // past the new one, and springs back at lift), and a deceleration from its next frame, which
  // springs back to the new end. The finger keeps its content and a fling is not stopped dead.
  void KeepOffsetInside(bool animated = false);

  bool ScrollEnabled() const { return scrollEnabled_; }
  void SetScrollEnabled(bool enabled);
  bool Bounces() const { return bounces_; }
  void SetBounces(bool bounces) { bounces_ = bounces; }
  bool AlwaysBounceVertical() const { return alwaysBounceVertical_; }
  void SetAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool AlwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void SetAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool ShowsVerticalScrollIndicator() const { return showsVertical_; }
  void SetShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
  bool ShowsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void SetShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }

  bool CanScrollVertically() const;
  bool CanScrollHorizontally() const;
  bool Dragging() const { return dragging_; }
  // Decelerating or springing back after a drag.
  bool Decelerating() const { return motion_ == Motion::Decelerating; }

  // Held strongly: a delegate made for this view lives as long as the view holds it.
  const std::shared_ptr<ScrollViewDelegate>& Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

  ScrolledEvent& Scrolled() { return scrolled_; }
  DraggingStartedEvent& DraggingStarted() { return draggingStarted_; }
  DraggingEndedEvent& DraggingEnded() { return draggingEnded_; }

  std::shared_ptr<class PanGestureRecognizer> PanGestureRecognizer();
  std::shared_ptr<ImageView> VerticalScrollIndicator();
  std::shared_ptr<ImageView> HorizontalScrollIndicator();

  // The mouse wheel: moves the offset by `delta`, clamped to the content, along the axes this
  // view can scroll. False when it can scroll along neither axis of the delta (an outer scroll
  // view may then take it). Reported as Scrolled only.
  bool ScrollByWheel(const Point& delta);

  // How far the content follows a finger `overshoot` points past an edge of a view `dimension`
  // points long.
  static double RubberBand(double overshoot, double dimension);
  // The other way round: how far past the edge a finger travelled to leave the content `shown`
  // points past it (infinite once the content would have to go the whole dimension).
  static double RubberBandTravel(double shown, double dimension);

  void LayoutSubviews() override;

 protected:
  // The content offset has changed; subclasses lay out for it before anyone hears Scrolled.
  virtual void ContentOffsetDidChange() {}
  // A drag is about to begin (before DraggingStarted).
  virtual void WillBeginDragging() {}
  void DidMoveToSuperview() override;
  void DidMoveToWindow() override;

 private:
  class Pan;
  enum class Motion { None, Decelerating, Animating };
  struct Axis {
    double velocity = 0;
    bool settled = true;
  };

  void InstallParts();
  std::shared_ptr<ScrollView> SharedScroll();
  void Panned(class PanGestureRecognizer& pan);
  // Moves the content where the drag's finger holds it against the content as it is now.
  void FollowFinger();
  void TouchDown();
  void TouchSequenceEnded();
  // Moves the offset, and if it changed, lays out and reports Scrolled.
  void ApplyOffset(Point offset);
  void StartMotion(Motion motion);
  void StopMotion();
  void Tick(double now);
  void StepAxis(double& position, Axis& axis, double maximum, double dt) const;
  bool OutOfBounds() const;
  // The content's height with the keyboard inset below it.
  double ScrollHeight() const;
  // Where the offset is, or where an animated scroll takes it.
  Point TargetOffset() const;
  void ShowIndicators();
  void FadeIndicators();
  void LayoutIndicators();

  Size contentSize_;
  std::shared_ptr<ScrollViewDelegate> delegate_;
  ScrolledEvent scrolled_;
  DraggingStartedEvent draggingStarted_;
  DraggingEndedEvent draggingEnded_;
  std::shared_ptr<Pan> pan_;
  std::shared_ptr<ImageView> verticalIndicator_;
  std::shared_ptr<ImageView> horizontalIndicator_;
  FrameTicker::Subscription ticker_;
  Motion motion_ = Motion::None;
  Axis x_;
  Axis y_;
  double lastTick_ = 0;
  // Counts offsets set in code, so that a drag's end can tell whether a listener set one.
  std::uint64_t codeScrolls_ = 0;
  Point animationFrom_;
  Point animationTo_;
  double animationStart_ = 0;
  Point dragStartOffset_;
  Point dragStartTranslation_;
  Point dragTranslation_;
  // The largest offset when the finger last moved the content.
  Point dragMaximum_;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool dragging_ = false;
  bool partsInstalled_ = false;
  bool adjustsForKeyboard_ = false;
};

}  // namespace ui
