#pragma once
// What one block animation did, for tests: its timing, options and every property it changed.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/AnimationOptions.h"
#include "platform/ui/PropertyAnimation.h"

namespace ui {

class View;

struct AnimationRecord {
  struct Change {
    std::weak_ptr<View> view;
    const View* viewPointer = nullptr;  // identity, also after the view is gone
    AnimatedProperty property = AnimatedProperty::Frame;
    AnimatedValue from;
    AnimatedValue to;
  };

  std::uint64_t id = 0;
  double duration = 0;
  double delay = 0;
  AnimationOptions options = 0;
  double start = 0;  // clock seconds when the animation was made
  std::vector<Change> changes;
  bool completed = false;

  // The last change of a property of one view, or null.
  const Change* Find(const View* view, AnimatedProperty property) const;
};

}  // namespace ui
