#pragma once
// A rectangle on screen with an ordered list of subviews (back to front). A view owns its
// subviews and gesture recognizers; its superview and its controller are weak. Frame and bounds
// follow the phone: the frame is where the view sits in its superview, the bounds its own
// coordinate space (origin and the same size); changing the size autoresizes the subviews by their
// masks and asks for a layout pass.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ns/Observable.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PropertyAnimation.h"
#include "platform/ui/Responder.h"

namespace ui {

class GestureRecognizer;
class ViewController;

// Autoresizing mask bits, with the phone's values.
using AutoresizingMask = unsigned;
struct Autoresizing {
  static constexpr AutoresizingMask None = 0;
  static constexpr AutoresizingMask FlexibleLeftMargin = 1;
  static constexpr AutoresizingMask FlexibleWidth = 2;
  static constexpr AutoresizingMask FlexibleRightMargin = 4;
  static constexpr AutoresizingMask FlexibleTopMargin = 8;
  static constexpr AutoresizingMask FlexibleHeight = 16;
  static constexpr AutoresizingMask FlexibleBottomMargin = 32;
};

enum class ContentMode {
  ScaleToFill = 0,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

class View : public Responder, public ns::Observable {
 public:
  // Observers of this key hear of every change of the bounds (size or origin), also when the
  // superview's autoresizing changes them.
  static constexpr std::string_view kBoundsKey = "bounds";

  View();
  explicit View(const Rect& frame);
  ~View() override;

  template <typename T = View, typename... Args>
  static std::shared_ptr<T> Create(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
  }
  std::shared_ptr<View> Shared() { return std::static_pointer_cast<View>(shared_from_this()); }

  // Geometry. Setting the frame keeps the bounds origin; setting the bounds keeps the centre.
  const Rect& Frame() const { return frame_; }
  void SetFrame(const Rect& frame);
  Rect Bounds() const { return Rect(boundsOrigin_, frame_.size); }
  void SetBounds(const Rect& bounds);
  Point Center() const { return Point{frame_.MidX(), frame_.MidY()}; }
  void SetCenter(const Point& center);

  Point ConvertPointToView(const Point& point, const View* view) const;
  Point ConvertPointFromView(const Point& point, const View* view) const;
  Rect ConvertRectToView(const Rect& rect, const View* view) const;
  Rect ConvertRectFromView(const Rect& rect, const View* view) const;

  // The tree. Adding a view that has a superview moves it; adding an ancestor of this view (or
  // the view itself) throws std::invalid_argument.
  std::shared_ptr<View> Superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& Subviews() const { return subviews_; }
  void AddSubview(const std::shared_ptr<View>& view);
  void InsertSubviewAt(const std::shared_ptr<View>& view, std::size_t index);
  // A sibling that is not a subview of this view puts the new view on top.
  void InsertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
  void InsertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
  void BringSubviewToFront(const View* view);
  void SendSubviewToBack(const View* view);
  void RemoveFromSuperview();
  bool IsDescendantOfView(const View* view) const;
  // The window this view is in, or null.
  class Window* Window() const;
  // This view when its tag matches, else the first match of its subviews, depth first.
  std::shared_ptr<View> ViewWithTag(int tag);

  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden);
  double Alpha() const { return alpha_; }
  void SetAlpha(double alpha);
  std::optional<Color> BackgroundColor() const { return layer_.BackgroundColor(); }
  void SetBackgroundColor(std::optional<Color> color);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  bool UserInteractionEnabled() const { return userInteractionEnabled_; }
  void SetUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool ClipsToBounds() const { return layer_.MasksToBounds(); }
  void SetClipsToBounds(bool clips) { layer_.SetMasksToBounds(clips); }
  bool AutoresizesSubviews() const { return autoresizesSubviews_; }
  void SetAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
  ui::AutoresizingMask AutoresizingMask() const { return autoresizingMask_; }
  void SetAutoresizingMask(ui::AutoresizingMask mask) { autoresizingMask_ = mask; }
  ui::ContentMode ContentMode() const { return contentMode_; }
  void SetContentMode(ui::ContentMode mode);
  ui::Layer& Layer() { return layer_; }
  const ui::Layer& Layer() const { return layer_; }

  // Layout: SetNeedsLayout marks the view; LayoutIfNeeded lays out the marked views from the
  // topmost marked ancestor down. The window lays itself out before it is drawn.
  void SetNeedsLayout();
  bool NeedsLayout() const { return needsLayout_; }
  void LayoutIfNeeded();
  virtual void LayoutSubviews() {}

  // Drawing is the renderer's; Draw is where a view adds to what its layer shows (and where
  // some views restyle their subviews). It runs once per display, not on every repaint: only for
  // a view that needs display, which SetNeedsDisplay, joining a window and a change of size mark.
  virtual void Draw(const Rect& rect);
  void SetNeedsDisplay();
  bool NeedsDisplay() const { return needsDisplay_; }
  // The display pass, which the painter runs before it paints and the test harness runs without
  // one: Draw for this view and each visible subview that needs display, parents before their
  // subviews, so that what a Draw changes below it is shown in the same frame. A view's flag is
  // cleared before its Draw, so a Draw that asks for display again is drawn in the next pass.
  void DisplayIfNeeded();

  // Touches: the deepest visible, touchable view under the point (in this view's coordinates),
  // front to back; null when the point is outside or this view takes no touches.
  virtual std::shared_ptr<View> HitTest(const Point& point, const TouchEvent* event);
  virtual bool PointInside(const Point& point, const TouchEvent* event) const;

  const std::vector<std::shared_ptr<GestureRecognizer>>& GestureRecognizers() const {
    return gestureRecognizers_;
  }
  void AddGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void RemoveGestureRecognizer(const GestureRecognizer* recognizer);

  // Resigns the first responder when it is this view or inside it; force ignores its refusal.
  bool EndEditing(bool force);

  // The controller whose view this is, if any.
  std::shared_ptr<ViewController> Controller() const { return controller_.lock(); }

  // Animations in flight on this view's properties, for the renderer; finished ones are dropped
  // when their completion runs.
  const std::vector<PropertyAnimation>& InFlightAnimations() const { return animations_; }
  // The value the screen shows at clock time `now`.
  Rect PresentationFrame(double now) const;
  double PresentationAlpha(double now) const;

  Responder* NextResponder() const override;
  std::any ValueForKey(std::string_view key) const override;

 protected:
  virtual void WillMoveToSuperview(View* /*superview*/) {}
  virtual void DidMoveToSuperview() {}
  virtual void WillMoveToWindow(class Window* /*window*/) {}
  virtual void DidMoveToWindow() {}
  virtual void DidAddSubview(View* /*subview*/) {}
  virtual void WillRemoveSubview(View* /*subview*/) {}

  class Window* ResponderWindow() const override { return Window(); }

 private:
  friend class ViewController;
  friend class ViewAnimation;
  friend class Window;

  void InsertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void Detach();
  void NotifyWillMoveToWindow(class Window* window);
  void NotifyDidMoveToWindow(class Window* window);
  void ResizeSubviews(const Size& oldSize);
  void ResizeWithOldSuperviewSize(const Size& oldSize);
  void ApplyFrame(const Rect& frame);
  void LayoutSubtree();
  Point PointToRoot(Point point) const;
  Point PointFromRoot(Point point) const;
  std::size_t IndexOf(const View* view) const;
  // A superview is alive while anything holds it, which outlasts any walk up the tree.
  const View* SuperviewPointer() const { return superview_.lock().get(); }
  void NotifyBoundsChanged();
  void DropFinishedAnimations(std::uint64_t animationId);
  void AddAnimation(PropertyAnimation animation);
  const PropertyAnimation* InFlight(AnimatedProperty property) const;

  Rect frame_;
  Point boundsOrigin_;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
  std::weak_ptr<ViewController> controller_;
  std::vector<PropertyAnimation> animations_;
  ui::Layer layer_;
  double alpha_ = 1;
  int tag_ = 0;
  ui::AutoresizingMask autoresizingMask_ = Autoresizing::None;
  ui::ContentMode contentMode_ = ui::ContentMode::ScaleToFill;
  bool hidden_ = false;
  bool userInteractionEnabled_ = true;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
};

}  // namespace ui
