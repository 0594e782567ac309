#pragma once
// What the renderer needs to draw an animated property between its two values: the from- and
// to-values, when the animation starts on the clock, how long it runs and its options (the curve).

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

enum class AnimatedProperty { Frame, BoundsOrigin, Alpha, BackgroundColor };

using AnimatedValue = std::variant<Rect, Point, double, std::optional<Color>>;

struct PropertyAnimation {
  AnimatedProperty property = AnimatedProperty::Frame;
  AnimatedValue from;
  AnimatedValue to;
  double start = 0;  // clock seconds at which the value starts to move (delay included)
  double duration = 0;
  AnimationOptions options = 0;
  std::uint64_t animationId = 0;

  // Fraction of the way from `from` to `to` at clock time `now`, after the curve: 0 before the
  // start, 1 from the end on.
  double Progress(double now) const;
  AnimatedValue ValueAt(double now) const;
};

// The eased fraction for a linear fraction t in [0, 1] under the curve bits of options.
double AnimationCurveValue(AnimationOptions options, double t);

}  // namespace ui
