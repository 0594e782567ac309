#pragma once
// The option bits of block animations, with the phone's values. The curve is the two-bit field at
// bit 16; 0 there is ease-in-out.

#include <cstdint>

namespace ui {

using AnimationOptions = std::uint64_t;

struct AnimationOption {
  static constexpr AnimationOptions LayoutSubviews = 1;
  static constexpr AnimationOptions AllowUserInteraction = 2;
  static constexpr AnimationOptions BeginFromCurrentState = 4;
  static constexpr AnimationOptions Repeat = 8;
  static constexpr AnimationOptions Autoreverse = 0x10;
  static constexpr AnimationOptions OverrideInheritedDuration = 0x20;
  static constexpr AnimationOptions OverrideInheritedCurve = 0x40;
  static constexpr AnimationOptions AllowAnimatedContent = 0x80;
  static constexpr AnimationOptions ShowHideTransitionViews = 0x100;
  static constexpr AnimationOptions CurveEaseInOut = 0;
  static constexpr AnimationOptions CurveEaseIn = 0x10000;
  static constexpr AnimationOptions CurveEaseOut = 0x20000;
  static constexpr AnimationOptions CurveLinear = 0x30000;
  static constexpr AnimationOptions CurveMask = 0x30000;
};

}  // namespace ui
