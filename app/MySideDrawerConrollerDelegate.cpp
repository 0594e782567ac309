#include "app/MySideDrawerConrollerDelegate.h"

#include "app/Globals.h"

namespace uydict {

bool MySideDrawerConrollerDelegate::DrawShadow(SideDrawerController& /*drawer*/,
                                               ui::Layer& /*layer*/,
                                               const ui::Rect& /*hostBounds*/) {
  return false;
}

bool MySideDrawerConrollerDelegate::ShouldOpenLeft(SideDrawerController& /*drawer*/,
                                                   bool /*animated*/) {
  // Before the first entry the entry page has nothing to show.
  if (!Globals::EntryShown()) return false;
  Globals::HideKeyboardAction()();
  Globals::SetupMenuAction()();
  return true;
}

bool MySideDrawerConrollerDelegate::ShouldCloseLeft(SideDrawerController& /*drawer*/,
                                                    bool /*animated*/) {
  Globals::ClearSelectionAction()();
  return true;
}

bool MySideDrawerConrollerDelegate::ShouldOpenRight(SideDrawerController& /*drawer*/,
                                                    bool /*animated*/) {
  Globals::HideKeyboardAction()();
  return true;
}

void MySideDrawerConrollerDelegate::RightOpened(SideDrawerController& /*drawer*/,
                                                bool /*animated*/) {}

}  // namespace uydict
