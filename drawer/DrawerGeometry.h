#pragma once
// The drawer's arithmetic, apart from its views: open offsets, the one-sided limit, the open and
// closed tests, the finger-to-offset mapping with its elastic overshoot, the release rules and the
// rotation shift. Offsets and open margins are single precision, widths and frame edges double;
// each function narrows exactly where the drawer always has, because the open tests compare
// against these values bit for bit (a left open margin of 1e-7 must give exactly 320.0 on a
// 320-point drawer).

namespace uydict {

class DrawerGeometry {
 public:
  // What a pan release asks for.
  enum class Release { OpenLeft, OpenRight, ShowCenter };

  // Pan release velocity below which the position decides, in points per second.
  static constexpr float kFastReleaseVelocity = 500.0f;

  double width = 0;  // of the reference rectangle
  float leftOpenMargin = 44;
  float rightOpenMargin = 44;
  float maxOpenMargin = 0;
  bool hasLeft = false;
  bool hasRight = false;

  // w - LeftOpenMargin and RightOpenMargin - w, in double and narrowed.
  float LeftOpenOffset() const;
  float RightOpenOffset() const;

  // A drawer with one side and a positive maximum margin keeps at most that much centre visible.
  float ClampOffset(float offset) const;

  // From the sliding frame's min-x and max-x. Not complements: a side uncovered by less than
  // the other side's margin is neither.
  bool IsLeftClosed(double minX) const;
  bool IsRightClosed(double maxX) const;
  bool IsLeftOpen(double minX) const;
  bool IsRightOpen(double maxX) const;

  // The offset the finger asks for: the start offset plus its travel, kept to the sides that
  // exist and to the open margins, past which it is either stopped or damped.
  float PanOffset(double translationX, float startOffset, bool elastic) const;
  // How far the centre goes past an open margin for a finger `overshoot` points past it:
  // 2 dx / ln(dx + 1). Falls back to the overshoot itself where the logarithm rounds to 0 (or the
  // quotient is not finite), which would otherwise throw the centre to infinity.
  static float ElasticOvershoot(float overshoot);

  Release SlowRelease(float offset) const;
  static Release FastRelease(float offset, float velocity);
  static bool IsFastRelease(float velocity);

  // ShiftOffset rotation: an uncovered side keeps the same width of centre visible.
  static float ShiftOffsetForWidth(float offset, double newWidth, float oldWidth);
  // GrowMargins rotation: a margin (or maximum) grows by the change of width.
  static float GrowForWidth(float margin, double newWidth, float oldWidth);
};

}  // namespace uydict
