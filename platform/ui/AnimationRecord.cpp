/*
 * Looks up the last recorded change of one property of one view by scanning the changes from
 * newest to oldest, so the latest change wins.
 */
#include "platform/ui/AnimationRecord.h"

namespace ui {

const AnimationRecord::Change* AnimationRecord::Find(const View* view,
                                                     AnimatedProperty property) const {
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (it->viewPointer == view && it->property == property) return &*it;
  }
  return nullptr;
}

}  // namespace ui
