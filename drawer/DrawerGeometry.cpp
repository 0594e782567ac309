/*
 * Pure arithmetic for the drawer. Each function reads only the width, margins, maximum and side
 * flags held in the object (or just its arguments when static) and returns an offset, a test
 * result or a Release. Every float-double conversion goes through Wide and Narrow. PanOffset
 * limits the finger position, damps it through ElasticOvershoot and ends in ClampOffset;
 * IsFastRelease picks between FastRelease and SlowRelease when a pan ends.
 */
#include "drawer/DrawerGeometry.h"

#include <algorithm>
#include <cmath>

namespace uydict {

namespace {
double Wide(float value) { return static_cast<double>(value); }
float Narrow(double value) { return static_cast<float>(value); }
}  // namespace

// On a 320-point drawer with a 44-point margin this gives 276, and RightOpenOffset gives -276.
float DrawerGeometry::LeftOpenOffset() const { return Narrow(width - Wide(leftOpenMargin)); }

float DrawerGeometry::RightOpenOffset() const { return Narrow(Wide(rightOpenMargin) - width); }

float DrawerGeometry::ClampOffset(float offset) const {
  if (hasLeft && hasRight) return offset;
  // With only a left side, width 320 and maximum 100, no offset below 220 is returned, not even 0.
  if (hasLeft && maxOpenMargin > 0) return std::max(offset, Narrow(width - Wide(maxOpenMargin)));
  if (hasRight && maxOpenMargin > 0) return std::min(offset, Narrow(Wide(maxOpenMargin) - width));
  return offset;
}

bool DrawerGeometry::IsLeftClosed(double minX) const { return !hasLeft || minX <= 0; }

bool DrawerGeometry::IsRightClosed(double maxX) const { return !hasRight || maxX >= width; }

// Each side's open test measures against the other side's margin, as the drawer always has.
bool DrawerGeometry::IsLeftOpen(double minX) const {
  return hasLeft && minX < width && minX >= Wide(rightOpenMargin);
}

bool DrawerGeometry::IsRightOpen(double maxX) const {
  return hasRight && maxX < width && maxX >= Wide(leftOpenMargin);
}

float DrawerGeometry::ElasticOvershoot(float overshoot) {
  // Overshoot 10: ln 11 ≈ 2.398, so the centre moves about 8.34. Overshoot 0 gives a logarithm of
  // 0 and falls back to 0.
  const float logarithm = Narrow(std::log(Wide(overshoot + 1.0f)));
  const float damped = Narrow(2.0 * Wide(overshoot) / Wide(logarithm));
  if (logarithm == 0 || !std::isfinite(damped)) return overshoot;
  return damped;
}

float DrawerGeometry::PanOffset(double translationX, float startOffset, bool elastic) const {
  float x = Narrow(translationX + Wide(startOffset));
  if (!hasLeft) x = std::min(0.0f, x);
  if (!hasRight) x = std::max(0.0f, x);
  const float wf = Narrow(width);
  // Limits x to [rightOpenMargin - w, w - leftOpenMargin], for example [-276, 276] for width 320
  // and margins 44.
  const float limited =
      std::max(std::min(x, wf - leftOpenMargin), Narrow(Wide(rightOpenMargin) - Wide(wf)));
  float result = limited;
  if (elastic) {
    // x = 300 against a limit of 276 overshoots by 24, and the damped amount is added in x's
    // direction.
    const float overshoot = std::fabs(x) - std::fabs(limited);
    if (overshoot > 0) {
      const float e = ElasticOvershoot(overshoot);
      result = x >= 0 ? limited + e : limited - e;
      if (!std::isfinite(result)) result = x;
    } else {
      result = x;
    }
  }
  return ClampOffset(result);
}

DrawerGeometry::Release DrawerGeometry::SlowRelease(float offset) const {
  const double wf = Wide(Narrow(width));
  const double leftOpen = wf - Wide(leftOpenMargin);
  // Width 320, margin 44: one third of 276 is 92, so offsets from 184 up open the left side, and
  // from -184 down the right.
  const double leftThreshold = leftOpen - Wide(Narrow(leftOpen / 3));
  if (Wide(offset) >= leftThreshold) return Release::OpenLeft;
  const double rightThreshold =
      Wide(Narrow((wf - Wide(rightOpenMargin)) / 3)) + Wide(rightOpenMargin) - wf;
  if (Wide(offset) <= rightThreshold) return Release::OpenRight;
  return Release::ShowCenter;
}

bool DrawerGeometry::IsFastRelease(float velocity) {
  return std::fabs(velocity) >= kFastReleaseVelocity;
}

DrawerGeometry::Release DrawerGeometry::FastRelease(float offset, float velocity) {
  if (velocity < 0) return offset < 0 ? Release::OpenRight : Release::ShowCenter;
  return offset > 0 ? Release::OpenLeft : Release::ShowCenter;
}

float DrawerGeometry::ShiftOffsetForWidth(float offset, double newWidth, float oldWidth) {
  // An uncovered side keeps the same centre width: offset 276 on 320 becomes 436 on 480, still
  // leaving 44 points of centre.
  if (offset > 0) return Narrow(Wide(offset) + (newWidth - Wide(oldWidth)));
  if (offset < 0) return Narrow(Wide(offset) + (Wide(oldWidth) - newWidth));
  return offset;
}

float DrawerGeometry::GrowForWidth(float margin, double newWidth, float oldWidth) {
  return Narrow(Wide(margin) + newWidth - Wide(oldWidth));
}

}  // namespace uydict
