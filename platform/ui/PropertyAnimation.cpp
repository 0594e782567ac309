#include "platform/ui/PropertyAnimation.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// One coordinate of a cubic Bezier curve from 0 to 1 with control values a and b.
double Bezier(double a, double b, double s) {
  const double u = 1 - s;
  return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

// The timing curves are Bezier curves through (0,0) and (1,1): find the parameter where x = t by
// bisection (x is monotonic for these control points), then read y there.
double CubicTiming(double x1, double y1, double x2, double y2, double t) {
  double lo = 0;
  double hi = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if (Bezier(x1, x2, mid) < t) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return Bezier(y1, y2, (lo + hi) / 2);
}

double Lerp(double a, double b, double p) { return a + (b - a) * p; }

struct Interpolate {
  double p;
  AnimatedValue operator()(const Rect& a, const Rect& b) const {
    return Rect(Lerp(a.X(), b.X(), p), Lerp(a.Y(), b.Y(), p), Lerp(a.Width(), b.Width(), p),
                Lerp(a.Height(), b.Height(), p));
  }
  AnimatedValue operator()(const Point& a, const Point& b) const {
    return Point{Lerp(a.x, b.x, p), Lerp(a.y, b.y, p)};
  }
  AnimatedValue operator()(double a, double b) const { return Lerp(a, b, p); }
  AnimatedValue operator()(const std::optional<Color>& a, const std::optional<Color>& b) const {
    // A missing colour is clear, so that fading a background in or out works.
    const Color ca = a.value_or(Color::Clear());
    const Color cb = b.value_or(Color::Clear());
    if (p >= 1) return b;
    return std::optional<Color>(Color::Rgba(Lerp(ca.red, cb.red, p), Lerp(ca.green, cb.green, p),
                                            Lerp(ca.blue, cb.blue, p),
                                            Lerp(ca.alpha, cb.alpha, p)));
  }
  template <typename A, typename B>
  AnimatedValue operator()(const A&, const B& b) const {
    return b;
  }
};

}  // namespace

double AnimationCurveValue(AnimationOptions options, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (options & AnimationOption::CurveMask) {
    case AnimationOption::CurveEaseIn:
      return CubicTiming(0.42, 0, 1, 1, t);
    case AnimationOption::CurveEaseOut:
      return CubicTiming(0, 0, 0.58, 1, t);
    case AnimationOption::CurveLinear:
      return t;
    default:
      return CubicTiming(0.42, 0, 0.58, 1, t);
  }
}

double PropertyAnimation::Progress(double now) const {
  if (now < start) return 0;
  if (!(duration > 0) || now >= start + duration) return 1;
  return AnimationCurveValue(options, (now - start) / duration);
}

AnimatedValue PropertyAnimation::ValueAt(double now) const {
  return std::visit(Interpolate{Progress(now)}, from, to);
}

}  // namespace ui
