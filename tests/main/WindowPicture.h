#pragma once
// A screenshot of the application's window looked at in points: how much dark ink a region
// holds, where it differs from another picture, and the groups of ink along a bar (its buttons).
// "Ink" is a pixel dark in every channel: text and the toolbar's slate images, but neither the
// tab bar's grey images, nor a disabled (faded) button image, nor separators and backgrounds.

#include <cstdint>
#include <vector>

#include "platform/ui/Geometry.h"
#include "tests/host/VirtualDisplay.h"

namespace maintest {

class WindowPicture {
 public:
  static constexpr std::uint32_t kInkLimit = 128;

  WindowPicture(hosttest::Screenshot shot, double scale);

  int Ink(const ui::Rect& points) const;
  // Pixels that differ from the other picture's; every pixel when the sizes differ.
  int Differences(const WindowPicture& other, const ui::Rect& points) const;
  bool SameAs(const WindowPicture& other, const ui::Rect& points) const {
    return Differences(other, points) == 0;
  }
  // The spans of the band with ink in some row, separated by at least `gap` points without
  // ink, left to right; each as high as the band.
  std::vector<ui::Rect> InkGroups(const ui::Rect& band, double gap) const;

  const hosttest::Screenshot& Shot() const { return shot_; }

 private:
  struct Pixels {
    int left, top, right, bottom;
  };
  Pixels ToPixels(const ui::Rect& points) const;
  bool IsInk(int x, int y) const;

  hosttest::Screenshot shot_;
  double scale_;
};

}  // namespace maintest
