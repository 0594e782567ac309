/*
 * Measures a window screenshot in points. ToPixels scales each rectangle by the picture's scale,
 * rounds it and clamps it to the image. Ink and InkGroups both judge pixels with the same IsInk
 * test, while Differences compares raw pixel values with another picture over the same clamped
 * area.
 */
#include "tests/main/WindowPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace maintest {

WindowPicture::WindowPicture(hosttest::Screenshot shot, double scale)
    : shot_(std::move(shot)), scale_(scale) {}

WindowPicture::Pixels WindowPicture::ToPixels(const ui::Rect& points) const {
  // Rounding happens before clamping, so at scale 2 a point x of 10.3 becomes pixel 21; right and
  // bottom may equal the width or height because the loops treat them as exclusive.
  const auto clampX = [&](double v) { return std::clamp(static_cast<int>(std::lround(v * scale_)), 0, shot_.width); };
  const auto clampY = [&](double v) { return std::clamp(static_cast<int>(std::lround(v * scale_)), 0, shot_.height); };
  return {clampX(points.MinX()), clampY(points.MinY()), clampX(points.MaxX()), clampY(points.MaxY())};
}

bool WindowPicture::IsInk(int x, int y) const {
  const std::uint32_t p = shot_.At(x, y);
  // Each of the three low bytes must be below kInkLimit, and any higher bits are ignored, so a
  // pixel that is dark in only one or two channels is not ink.
  return ((p >> 16) & 0xff) < kInkLimit && ((p >> 8) & 0xff) < kInkLimit && (p & 0xff) < kInkLimit;
}

int WindowPicture::Ink(const ui::Rect& points) const {
  const auto r = ToPixels(points);
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) ink += IsInk(x, y);
  }
  return ink;
}

int WindowPicture::Differences(const WindowPicture& other, const ui::Rect& points) const {
  const auto r = ToPixels(points);
  if (shot_.width != other.shot_.width || shot_.height != other.shot_.height) {
    // Pictures of different sizes cannot be compared, so the whole clamped area counts as
    // different.
    return (r.right - r.left) * (r.bottom - r.top);
  }
  int differences = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) differences += shot_.At(x, y) != other.shot_.At(x, y);
  }
  return differences;
}

std::vector<ui::Rect> WindowPicture::InkGroups(const ui::Rect& band, double gap) const {
  const auto r = ToPixels(band);
  // The gap is at least one pixel, so a gap of 0 still splits groups at every blank column; for
  // example, 3 points at scale 2 gives 6 pixels.
  const int gapPixels = std::max(1, static_cast<int>(std::lround(gap * scale_)));
  std::vector<ui::Rect> groups;
  int start = -1;
  int last = -1;
  const auto close = [&] {
    if (start >= 0) {
      // Converts the pixel span back to points: start 20 and last 29 at scale 2 give x 10 and
      // width 5, and the height is taken from the band, not from the clamped pixels.
      groups.emplace_back(start / scale_, band.MinY(), (last + 1 - start) / scale_, band.Height());
    }
  };
  for (int x = r.left; x < r.right; ++x) {
    bool ink = false;
    // A column is ink when any row of the band is ink, and the scan stops at the first ink pixel.
    for (int y = r.top; y < r.bottom && !ink; ++y) ink = IsInk(x, y);
    if (!ink) continue;
    // With last 10 and gapPixels 6, ink at x 16 (five blank columns) stays in the group, while ink
    // at x 17 (six blank columns) starts a new one.
    if (start >= 0 && x - last > gapPixels) {
      close();
      start = -1;
    }
    if (start < 0) start = x;
    last = x;
  }
  // Closes the last open group; a band without ink gives an empty list.
  close();
  return groups;
}

}  // namespace maintest
