#pragma once
// What a side drawer asks before it opens or closes a side and tells afterwards, after every move
// of the sliding view, after each pan step and after a bounce; it may also style the shadow
// itself. Every question defaults to approval and every notice to nothing, so a subclass
// overrides only what it needs. The drawer that calls is always the first argument.

#include <memory>

namespace ui {
class Layer;
struct Rect;
class ViewController;
}  // namespace ui

namespace uydict {

class SideDrawerController;

class SideDrawerControllerDelegate {
 public:
  SideDrawerControllerDelegate() = default;
  virtual ~SideDrawerControllerDelegate() = default;
  SideDrawerControllerDelegate(const SideDrawerControllerDelegate&) = delete;
  SideDrawerControllerDelegate& operator=(const SideDrawerControllerDelegate&) = delete;

  // True when the delegate has styled the sliding layer's shadow and the drawer adds nothing.
  virtual bool DrawShadow(SideDrawerController& drawer, ui::Layer& layer,
                          const ui::Rect& hostBounds);
  // After each pan step that moved the sliding view, with the offset it moved to.
  virtual void PannedToOffset(SideDrawerController& drawer, float offset);
  // After every offset the drawer stores, also inside animations and layout passes.
  virtual void OffsetChanged(SideDrawerController& drawer, float offset);
  // Between the two stages of a bouncing close, with the side being closed.
  virtual void SideBounced(SideDrawerController& drawer,
                           const std::shared_ptr<ui::ViewController>& side);

  virtual bool ShouldOpenLeft(SideDrawerController& drawer, bool animated);
  virtual void LeftOpened(SideDrawerController& drawer, bool animated);
  virtual bool ShouldCloseLeft(SideDrawerController& drawer, bool animated);
  virtual void LeftClosed(SideDrawerController& drawer, bool animated);
  virtual bool ShouldOpenRight(SideDrawerController& drawer, bool animated);
  virtual void RightOpened(SideDrawerController& drawer, bool animated);
  virtual bool ShouldCloseRight(SideDrawerController& drawer, bool animated);
  virtual void RightClosed(SideDrawerController& drawer, bool animated);
  // Right after LeftClosed or RightClosed at the end of a close (not after a pan step).
  virtual void CenterShown(SideDrawerController& drawer, bool animated);
};

}  // namespace uydict
