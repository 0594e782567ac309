#pragma once
// The phone's screen: 320 x 568 points with a 20-point status bar. The scale (pixels per point)
// is a setting of the desktop window; the size may be set to the shorter phone's 320 x 480 (tests
// lay every screen out on both), before the windows are made.

#include "platform/ui/Geometry.h"

namespace ui {

class Screen {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 568;
  static constexpr double kStatusBarHeight = 20;

  static Screen& Main();

  static constexpr double kShortHeight = 480;

  Rect Bounds() const { return Rect(0, 0, size_.width, size_.height); }
  void SetSize(const Size& size) { size_ = size; }
  // The screen less the status bar (when it is shown).
  Rect ApplicationFrame() const;
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale > 0 ? scale : 1; }

 private:
  double scale_ = 2;
  Size size_{kWidth, kHeight};
};

}  // namespace ui
