#pragma once
// The phone's screen: 320 x 568 points with a 20-point status bar. The scale (pixels per point)
// is a setting of the desktop window.

#include "platform/ui/Geometry.h"

namespace ui {

class Screen {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 568;
  static constexpr double kStatusBarHeight = 20;

  static Screen& Main();

  Rect Bounds() const { return Rect(0, 0, kWidth, kHeight); }
  // The screen less the status bar (when it is shown).
  Rect ApplicationFrame() const;
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale > 0 ? scale : 1; }

 private:
  double scale_ = 2;
};

}  // namespace ui
