/*
 * Implements the view tree. This covers frame and bounds geometry, autoresizing of subviews when
 * the size changes, point conversion along the superview chain, insertion and removal with their
 * superview and window callbacks, layout and display passes, hit testing, gesture recognizers, and
 * per-property animations. Setters of animatable properties report the old and new value to
 * ViewAnimation before applying. Changes that affect what is drawn advance the display generation.
 * Passes over subviews iterate a copy of the list, so callbacks that add or remove views during a
 * pass do not disturb the loop.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/ui/DisplayGeneration.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Shares an axis's change of superview length among the flexible parts (leading margin, length,
// trailing margin) in proportion to their current sizes, as the phone does; when the flexible
// parts have no size at all, in equal shares.
void ResizeAxis(double delta, double oldSuperLength, bool flexLead, bool flexLength,
                bool flexTrail, double& origin, double& length) {
  const std::array<bool, 3> flexible{flexLead, flexLength, flexTrail};
  // The trailing margin is whatever the old superview length leaves after the origin and length.
  const std::array<double, 3> parts{origin, length, oldSuperLength - origin - length};
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!flexible[i]) continue;
    sum += parts[i];
    ++count;
  }
  // With no flexible part, this axis keeps its origin and length.
  if (count == 0) return;
  std::array<double, 3> share{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!flexible[i]) continue;
    // Example: delta 100, old length 300, origin 50, length 100 and all three parts flexible. The
    // sum is 300, so the shares are 16.67, 33.33 and 50. Only the first two are written back; the
    // trailing share just keeps the proportions.
    share[i] = sum != 0 ? delta * parts[i] / sum : delta / count;
  }
  origin += share[0];
  length += share[1];
}

}  // namespace

View::View() = default;

View::View(const Rect& frame) : frame_(frame) {}

View::~View() {
  // Each recognizer is detached while this view still exists.
  for (auto& recognizer : gestureRecognizers_) recognizer->DetachFromView();
}

void View::SetFrame(const Rect& frame) {
  if (frame == frame_) return;
  // The old frame becomes the animation's starting value, so it must be noted before ApplyFrame
  // overwrites it.
  ViewAnimation::NoteChange(*this, AnimatedProperty::Frame, frame_, frame);
  ApplyFrame(frame);
}

// Applies a frame without noting an animation; SetBounds notes its own before calling this. A pure
// move only advances the display generation and returns.
void View::ApplyFrame(const Rect& frame) {
  const Size oldSize = frame_.size;
  // The frame is assigned before ResizeSubviews, because the subviews read this view's new size
  // from its bounds.
  frame_ = frame;
  DisplayGeneration::Advance();
  if (oldSize == frame.size) return;
  needsDisplay_ = true;
  if (autoresizesSubviews_) ResizeSubviews(oldSize);
  SetNeedsLayout();
  NotifyBoundsChanged();
}

void View::SetBounds(const Rect& bounds) {
  if (bounds == Bounds()) return;
  if (bounds.origin != boundsOrigin_) {
    ViewAnimation::NoteChange(*this, AnimatedProperty::BoundsOrigin, boundsOrigin_, bounds.origin);
    boundsOrigin_ = bounds.origin;
    DisplayGeneration::Advance();
    // When the size also changes, ApplyFrame sends the bounds notice. Sending it here only when
    // the size is unchanged avoids a second notice.
    if (bounds.size == frame_.size) NotifyBoundsChanged();
  }
  if (bounds.size != frame_.size) {
    // The new size is centred on the old centre. For example, frame (0,0,100,100) with bounds size
    // 50x50 gives frame (25,25,50,50).
    const Point center = Center();
    const Rect frame(center.x - bounds.Width() / 2, center.y - bounds.Height() / 2, bounds.Width(),
                     bounds.Height());
    ViewAnimation::NoteChange(*this, AnimatedProperty::Frame, frame_, frame);
    ApplyFrame(frame);
  }
}

void View::SetCenter(const Point& center) {
  SetFrame(Rect(center.x - frame_.Width() / 2, center.y - frame_.Height() / 2, frame_.Width(),
                frame_.Height()));
}

void View::ResizeSubviews(const Size& oldSize) {
  const auto subviews = subviews_;
  for (const auto& subview : subviews) subview->ResizeWithOldSuperviewSize(oldSize);
}

void View::ResizeWithOldSuperviewSize(const Size& oldSize) {
  const auto superview = Superview();
  if (!superview || autoresizingMask_ == Autoresizing::None) return;
  // The superview's frame is already updated, so its bounds give the new size, while oldSize gives
  // the old one.
  const Size newSize = superview->Bounds().size;
  const auto mask = autoresizingMask_;
  Rect frame = frame_;
  ResizeAxis(newSize.width - oldSize.width, oldSize.width,
             (mask & Autoresizing::FlexibleLeftMargin) != 0, (mask & Autoresizing::FlexibleWidth) != 0,
             (mask & Autoresizing::FlexibleRightMargin) != 0, frame.origin.x, frame.size.width);
  ResizeAxis(newSize.height - oldSize.height, oldSize.height,
             (mask & Autoresizing::FlexibleTopMargin) != 0,
             (mask & Autoresizing::FlexibleHeight) != 0,
             (mask & Autoresizing::FlexibleBottomMargin) != 0, frame.origin.y, frame.size.height);
  SetFrame(frame);
}

// Each level adds its frame origin minus its bounds origin. A view at frame origin (10,20) with
// bounds origin (0,5) maps (1,1) to (11,16) in its superview.
Point View::PointToRoot(Point point) const {
  for (const View* view = this; view != nullptr; view = view->SuperviewPointer()) {
    point.x += view->frame_.origin.x - view->boundsOrigin_.x;
    point.y += view->frame_.origin.y - view->boundsOrigin_.y;
  }
  return point;
}

// Undoes PointToRoot's offsets, walking from the root back down to this view.
Point View::PointFromRoot(Point point) const {
  std::vector<const View*> chain;
  for (const View* view = this; view != nullptr; view = view->SuperviewPointer()) {
    chain.push_back(view);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    point.x -= (*it)->frame_.origin.x - (*it)->boundsOrigin_.x;
    point.y -= (*it)->frame_.origin.y - (*it)->boundsOrigin_.y;
  }
  return point;
}

Point View::ConvertPointToView(const Point& point, const View* view) const {
  const Point root = PointToRoot(point);
  // A null view stands for root coordinates, those of the topmost ancestor.
  return view != nullptr ? view->PointFromRoot(root) : root;
}

Point View::ConvertPointFromView(const Point& point, const View* view) const {
  const Point root = view != nullptr ? view->PointToRoot(point) : point;
  return PointFromRoot(root);
}

Rect View::ConvertRectToView(const Rect& rect, const View* view) const {
  // Only the origin is converted; the size passes through unchanged.
  return Rect(ConvertPointToView(rect.origin, view), rect.size);
}

Rect View::ConvertRectFromView(const Rect& rect, const View* view) const {
  return Rect(ConvertPointFromView(rect.origin, view), rect.size);
}

std::size_t View::IndexOf(const View* view) const {
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    if (subviews_[i].get() == view) return i;
  }
  // Returns size() when the view is not a direct subview, and callers check for that value.
  return subviews_.size();
}

bool View::IsDescendantOfView(const View* view) const {
  if (view == nullptr) return false;
  for (const View* v = this; v != nullptr; v = v->SuperviewPointer()) {
    if (v == view) return true;
  }
  return false;
}

Window* View::Window() const {
  for (const View* v = this; v != nullptr; v = v->SuperviewPointer()) {
    if (const auto* window = dynamic_cast<const class Window*>(v)) {
      return const_cast<class Window*>(window);
    }
  }
  return nullptr;
}

void View::AddSubview(const std::shared_ptr<View>& view) { InsertSubview(view, subviews_.size()); }

void View::InsertSubviewAt(const std::shared_ptr<View>& view, std::size_t index) {
  InsertSubview(view, index);
}

void View::InsertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
  InsertSubview(view, IndexOf(sibling));
}

void View::InsertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
  const std::size_t index = IndexOf(sibling);
  // An unknown sibling keeps size(), so the view goes on top.
  InsertSubview(view, index < subviews_.size() ? index + 1 : index);
}

void View::InsertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view) return;
  // IsDescendantOfView walks up from this view, so this catches the new view being an ancestor of
  // this view, which would make a cycle.
  if (view.get() == this || IsDescendantOfView(view.get())) {
    throw std::invalid_argument("a view cannot become a subview of itself or of its descendant");
  }
  // Re-adding a current subview only reorders it, with no move callbacks. Example: with [A,B,C],
  // inserting A at 2 erases A, lowers the index to 1 and gives [B,A,C].
  if (view->superview_.lock().get() == this) {
    const std::size_t old = IndexOf(view.get());
    if (old < index) --index;
    // `view` may refer to the very pointer stored in subviews_, so a copy keeps the view alive
    // across the erase.
    const auto keep = view;
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(old));
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    DisplayGeneration::Advance();
    return;
  }
  // The caller's pointer may be the one held in the old superview's list, which the erase below
  // removes.
  const auto keep = view;
  class Window* newWindow = Window();
  class Window* oldWindow = view->Window();
  // Window callbacks fire only when the window actually changes. Both notifications wrap all of
  // the superview change.
  if (oldWindow != newWindow) view->NotifyWillMoveToWindow(newWindow);
  view->WillMoveToSuperview(this);
  if (auto old = view->Superview()) {
    old->WillRemoveSubview(view.get());
    old->subviews_.erase(old->subviews_.begin() +
                         static_cast<std::ptrdiff_t>(old->IndexOf(view.get())));
  }
  // An index past the end appends the view on top.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  // Shared uses shared_from_this, so this view must already be owned by a shared_ptr.
  view->superview_ = Shared();
  view->DidMoveToSuperview();
  if (oldWindow != newWindow) {
    // A first responder inside the moved subtree is resigned in the window it left.
    if (oldWindow != nullptr) oldWindow->ResignFirstResponderInside(*view);
    view->NotifyDidMoveToWindow(newWindow);
  }
  DidAddSubview(view.get());
  DisplayGeneration::Advance();
  view->SetNeedsLayout();
  SetNeedsLayout();
}

void View::RemoveFromSuperview() {
  const auto superview = Superview();
  if (!superview) return;
  // The superview's list may hold the last reference to this view.
  const auto keep = Shared();
  class Window* oldWindow = Window();
  if (oldWindow != nullptr) NotifyWillMoveToWindow(nullptr);
  WillMoveToSuperview(nullptr);
  superview->WillRemoveSubview(this);
  // A callback above may already have taken this view out of the tree.
  const std::size_t index = superview->IndexOf(this);
  if (index == superview->subviews_.size()) return;
  superview->subviews_.erase(superview->subviews_.begin() + static_cast<std::ptrdiff_t>(index));
  superview_.reset();
  DidMoveToSuperview();
  if (oldWindow != nullptr) {
    oldWindow->ResignFirstResponderInside(*this);
    NotifyDidMoveToWindow(nullptr);
  }
  DisplayGeneration::Advance();
}

void View::BringSubviewToFront(const View* view) {
  const std::size_t index = IndexOf(view);
  if (index >= subviews_.size()) return;
  // Moves the view to the end and shifts the later ones down: [A,B,C] with A brought to front
  // gives [B,C,A].
  std::rotate(subviews_.begin() + static_cast<std::ptrdiff_t>(index),
              subviews_.begin() + static_cast<std::ptrdiff_t>(index) + 1, subviews_.end());
  DisplayGeneration::Advance();
}

void View::SendSubviewToBack(const View* view) {
  const std::size_t index = IndexOf(view);
  if (index >= subviews_.size()) return;
  // [A,B,C] with C sent to back gives [C,A,B].
  std::rotate(subviews_.begin(), subviews_.begin() + static_cast<std::ptrdiff_t>(index),
              subviews_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  DisplayGeneration::Advance();
}

void View::NotifyWillMoveToWindow(class Window* window) {
  WillMoveToWindow(window);
  if (auto controller = controller_.lock()) controller->ViewWillMoveToWindow(window);
  const auto subviews = subviews_;
  for (const auto& subview : subviews) subview->NotifyWillMoveToWindow(window);
}

void View::NotifyDidMoveToWindow(class Window* window) {
  DidMoveToWindow();
  if (window != nullptr) needsDisplay_ = true;
  // A view marked for layout outside a window could not schedule a pass, so one is scheduled now
  // that it has a window.
  if (window != nullptr && needsLayout_) window->ScheduleLayout();
  if (auto controller = controller_.lock()) controller->ViewDidMoveToWindow(window);
  const auto subviews = subviews_;
  for (const auto& subview : subviews) subview->NotifyDidMoveToWindow(window);
}

std::shared_ptr<View> View::ViewWithTag(int tag) {
  // Searches depth first, this view before its subviews. Since the tag defaults to 0, a search for
  // 0 matches the first untagged view.
  if (tag_ == tag) return Shared();
  for (const auto& subview : subviews_) {
    if (auto found = subview->ViewWithTag(tag)) return found;
  }
  return nullptr;
}

void View::SetHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  DisplayGeneration::Advance();
}

void View::SetAlpha(double alpha) {
  if (alpha_ == alpha) return;
  ViewAnimation::NoteChange(*this, AnimatedProperty::Alpha, alpha_, alpha);
  alpha_ = alpha;
  DisplayGeneration::Advance();
}

void View::SetBackgroundColor(std::optional<Color> color) {
  if (layer_.BackgroundColor() == color) return;
  ViewAnimation::NoteChange(*this, AnimatedProperty::BackgroundColor, layer_.BackgroundColor(),
                            color);
  layer_.SetBackgroundColor(color);
}

void View::SetContentMode(ui::ContentMode mode) {
  if (contentMode_ == mode) return;
  contentMode_ = mode;
  DisplayGeneration::Advance();
}

void View::SetNeedsLayout() {
  needsLayout_ = true;
  // Outside a window only the flag is set; NotifyDidMoveToWindow schedules the pass later.
  if (class Window* window = Window()) window->ScheduleLayout();
}

void View::LayoutIfNeeded() {
  auto top = Shared();
  // Climbs while the ancestors are marked and stops below the first unmarked one. The subtree walk
  // then also visits the unmarked views under that top view.
  for (auto superview = top->Superview(); superview && superview->needsLayout_;
       superview = superview->Superview()) {
    top = superview;
  }
  top->LayoutSubtree();
}

void View::LayoutSubtree() {
  // Layout callbacks may remove this view, and the kept pointer holds it alive until the pass
  // ends.
  const auto keep = Shared();
  if (needsLayout_) {
    // The flag is cleared first, so a SetNeedsLayout from inside LayoutSubviews waits for the next
    // pass.
    needsLayout_ = false;
    const auto controller = controller_.lock();
    if (controller) controller->ViewWillLayoutSubviews();
    LayoutSubviews();
    if (controller) controller->ViewDidLayoutSubviews();
  }
  const auto subviews = subviews_;
  for (const auto& subview : subviews) subview->LayoutSubtree();
}

void View::Draw(const Rect& /*rect*/) {}

void View::SetNeedsDisplay() {
  needsDisplay_ = true;
  DisplayGeneration::Advance();
}

void View::DisplayIfNeeded() {
  // Hidden views keep their flag: they are drawn once they show.
  if (hidden_) return;
  if (needsDisplay_) {
    needsDisplay_ = false;
    Draw(Bounds());
  }
  const auto subviews = subviews_;
  for (const auto& subview : subviews) subview->DisplayIfNeeded();
}

std::shared_ptr<View> View::HitTest(const Point& point, const TouchEvent* event) {
  // Hidden views, non-interactive views and views with alpha below 0.01 take no touches, and
  // neither does anything inside them.
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
  if (!PointInside(point, event)) return nullptr;
  // Walks in reverse order, so the front-most subview gets the first chance.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const View& subview = **it;
    // Converts into the subview's bounds coordinates. Point (30,40) with frame origin (10,10) and
    // bounds origin (0,0) becomes (20,30).
    const Point inner{point.x - subview.frame_.origin.x + subview.boundsOrigin_.x,
                      point.y - subview.frame_.origin.y + subview.boundsOrigin_.y};
    if (auto hit = (*it)->HitTest(inner, event)) return hit;
  }
  // When no subview claims the point, this view is the hit.
  return Shared();
}

bool View::PointInside(const Point& point, const TouchEvent* /*event*/) const {
  return Bounds().Contains(point);
}

void View::AddGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (auto owner = recognizer->View()) {
    // A recognizer already on this view is not added twice. A recognizer on another view is moved
    // here.
    if (owner.get() == this) return;
    owner->RemoveGestureRecognizer(recognizer.get());
  }
  gestureRecognizers_.push_back(recognizer);
  recognizer->AttachToView(Shared());
}

void View::RemoveGestureRecognizer(const GestureRecognizer* recognizer) {
  const auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                               [&](const auto& r) { return r.get() == recognizer; });
  if (it == gestureRecognizers_.end()) return;
  // The copy keeps the recognizer alive through the erase, so DetachFromView runs on a live
  // object.
  const auto keep = *it;
  gestureRecognizers_.erase(it);
  keep->DetachFromView();
}

bool View::EndEditing(bool force) {
  class Window* window = Window();
  if (window == nullptr) return true;
  // A first responder that is not a view counts as none.
  auto* first = dynamic_cast<View*>(window->FirstResponder());
  if (first == nullptr || !first->IsDescendantOfView(this)) return true;
  if (force) {
    window->MakeFirstResponder(nullptr, true);
    return true;
  }
  return first->ResignFirstResponder();
}

void View::NotifyBoundsChanged() { DidChangeValue(kBoundsKey); }

std::any View::ValueForKey(std::string_view key) const {
  if (key == kBoundsKey) return Bounds();
  return {};
}

Responder* View::NextResponder() const {
  // The controller comes before the superview in the responder chain.
  if (auto controller = controller_.lock()) return controller.get();
  return superview_.lock().get();
}

const PropertyAnimation* View::InFlight(AnimatedProperty property) const {
  for (const auto& animation : animations_) {
    if (animation.property == property) return &animation;
  }
  return nullptr;
}

void View::AddAnimation(PropertyAnimation animation) {
  // A newer animation of a property replaces the one in flight, as on the phone.
  std::erase_if(animations_, [&](const auto& a) { return a.property == animation.property; });
  animations_.push_back(std::move(animation));
}

void View::DropFinishedAnimations(std::uint64_t animationId) {
  // Drops every animation started under this id, which may span several properties.
  std::erase_if(animations_, [&](const auto& a) { return a.animationId == animationId; });
}

Rect View::PresentationFrame(double now) const {
  if (const auto* animation = InFlight(AnimatedProperty::Frame)) {
    // A frame animation must hold a Rect value, because std::get throws on any other type.
    return std::get<Rect>(animation->ValueAt(now));
  }
  return frame_;
}

double View::PresentationAlpha(double now) const {
  if (const auto* animation = InFlight(AnimatedProperty::Alpha)) {
    return std::get<double>(animation->ValueAt(now));
  }
  return alpha_;
}

}  // namespace ui
