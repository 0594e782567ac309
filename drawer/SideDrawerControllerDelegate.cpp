/*
 * Default behaviour for the drawer delegate. The shadow hook returns false, so the drawer draws
 * its own shadow. Each Should question returns true, so every open and close goes ahead. Each
 * notice does nothing.
 */
#include "drawer/SideDrawerControllerDelegate.h"

namespace uydict {

bool SideDrawerControllerDelegate::DrawShadow(SideDrawerController&, ui::Layer&,
                                              const ui::Rect&) {
  // Returning false lets ApplyPaneShadow go on to set its own radius, opacity, colour, offset and
  // path on the layer.
  return false;
}
void SideDrawerControllerDelegate::PannedToOffset(SideDrawerController&, float) {}
void SideDrawerControllerDelegate::OffsetChanged(SideDrawerController&, float) {}
void SideDrawerControllerDelegate::SideBounced(SideDrawerController&,
                                               const std::shared_ptr<ui::ViewController>&) {}
// Approval here means a pan across the centre line and a flicked release open a side without any
// subclass.
bool SideDrawerControllerDelegate::ShouldOpenLeft(SideDrawerController&, bool) { return true; }
void SideDrawerControllerDelegate::LeftOpened(SideDrawerController&, bool) {}
bool SideDrawerControllerDelegate::ShouldCloseLeft(SideDrawerController&, bool) { return true; }
void SideDrawerControllerDelegate::LeftClosed(SideDrawerController&, bool) {}
bool SideDrawerControllerDelegate::ShouldOpenRight(SideDrawerController&, bool) { return true; }
void SideDrawerControllerDelegate::RightOpened(SideDrawerController&, bool) {}
bool SideDrawerControllerDelegate::ShouldCloseRight(SideDrawerController&, bool) { return true; }
void SideDrawerControllerDelegate::RightClosed(SideDrawerController&, bool) {}
void SideDrawerControllerDelegate::CenterShown(SideDrawerController&, bool) {}

}  // namespace uydict
