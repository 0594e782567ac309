#pragma once
// Couples the drawer to the screens: the entry page (left) opens only once an entry was shown and
// then hides the search keyboard and installs its edit-menu items; closing it clears its
// selection; opening the dictionary list (right) hides the search keyboard. The drawer shadows
// its sliding view itself.

#include "drawer/SideDrawerControllerDelegate.h"

namespace uydict {

class MySideDrawerConrollerDelegate : public SideDrawerControllerDelegate {
 public:
  MySideDrawerConrollerDelegate() = default;

  bool DrawShadow(SideDrawerController& drawer, ui::Layer& layer,
                  const ui::Rect& hostBounds) override;
  bool ShouldOpenLeft(SideDrawerController& drawer, bool animated) override;
  bool ShouldCloseLeft(SideDrawerController& drawer, bool animated) override;
  bool ShouldOpenRight(SideDrawerController& drawer, bool animated) override;
  void RightOpened(SideDrawerController& drawer, bool animated) override;
};

}  // namespace uydict
