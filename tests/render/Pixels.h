#pragma once
// Reading a painted bitmap in tests: un-premultiplied colours, closeness, and where ink lies.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace rendertest {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // fractions of 1, not premultiplied

  static Rgba FromPixel(std::uint32_t pixel) {
    const double a = ((pixel >> 24) & 0xFF) / 255.0;
    if (a == 0) return {};
    const auto channel = [&](int shift) { return ((pixel >> shift) & 0xFF) / 255.0 / a; };
    return {channel(16), channel(8), channel(0), a};
  }
  static Rgba Of(const ui::Color& c) { return {c.red, c.green, c.blue, c.alpha}; }

  bool Near(const Rgba& o, double tolerance = 0.02) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance && std::abs(a - o.a) <= tolerance;
  }
  double Luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }

  friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
};

inline Rgba At(const render::Bitmap& bitmap, double x, double y) {
  return Rgba::FromPixel(bitmap.PixelAtPoint(x, y));
}

// The bounding box, in points, of the pixels inside `area` (points) that differ from `background`
// by more than the tolerance; none when there are none.
inline std::optional<ui::Rect> InkBounds(const render::Bitmap& bitmap, const ui::Rect& area,
                                         const Rgba& background, double tolerance = 0.1) {
  const double s = bitmap.Scale();
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  for (int y = static_cast<int>(area.MinY() * s); y < static_cast<int>(area.MaxY() * s); ++y) {
    for (int x = static_cast<int>(area.MinX() * s); x < static_cast<int>(area.MaxX() * s); ++x) {
      if (Rgba::FromPixel(bitmap.Pixel(x, y)).Near(background, tolerance)) continue;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return std::nullopt;
  return ui::Rect(minX / s, minY / s, (maxX + 1 - minX) / s, (maxY + 1 - minY) / s);
}

// The spans, in points from left to right, of the pixel columns inside `area` (points) that hold
// a pixel differing from `background`, split where a column holds none: one span for a glyph,
// two for two glyphs side by side.
inline std::vector<std::pair<double, double>> InkColumns(const render::Bitmap& bitmap,
                                                         const ui::Rect& area,
                                                         const Rgba& background,
                                                         double tolerance = 0.1) {
  const double s = bitmap.Scale();
  std::vector<std::pair<double, double>> spans;
  bool inSpan = false;
  for (int x = static_cast<int>(area.MinX() * s); x < static_cast<int>(area.MaxX() * s); ++x) {
    bool ink = false;
    for (int y = static_cast<int>(area.MinY() * s); !ink && y < static_cast<int>(area.MaxY() * s);
         ++y) {
      ink = !Rgba::FromPixel(bitmap.Pixel(x, y)).Near(background, tolerance);
    }
    if (ink && !inSpan) spans.emplace_back(x / s, x / s);
    if (ink) spans.back().second = (x + 1) / s;
    inSpan = ink;
  }
  return spans;
}

// How many pixels inside `area` (points) are not `colour` laid over white at some coverage, as
// the antialiased glyphs of a text in that colour are: the pixels of a picture in colours of its
// own (an emoji's), where a missing glyph's box or an outline glyph shows only the text's colour.
inline int CountOffColour(const render::Bitmap& bitmap, const ui::Rect& area, const Rgba& colour,
                          double tolerance = 0.15) {
  const double s = bitmap.Scale();
  const double room[] = {1 - colour.r, 1 - colour.g, 1 - colour.b};
  const int widest = static_cast<int>(std::max_element(room, room + 3) - room);
  int count = 0;
  for (int y = static_cast<int>(area.MinY() * s); y < static_cast<int>(area.MaxY() * s); ++y) {
    for (int x = static_cast<int>(area.MinX() * s); x < static_cast<int>(area.MaxX() * s); ++x) {
      const Rgba pixel = Rgba::FromPixel(bitmap.Pixel(x, y));
      const double p[] = {pixel.r, pixel.g, pixel.b};
      const double coverage = room[widest] > 0 ? (1 - p[widest]) / room[widest] : 0;
      for (int k = 0; k < 3; ++k) {
        if (std::abs(p[k] - (1 - coverage * room[k])) > tolerance) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

// How many pixels inside `area` (points) lie within the tolerance of `colour`: the glyphs of a
// text in its colour, a fill, a mark.
inline int CountNear(const render::Bitmap& bitmap, const ui::Rect& area, const Rgba& colour,
                     double tolerance = 0.1) {
  const double s = bitmap.Scale();
  int count = 0;
  for (int y = static_cast<int>(area.MinY() * s); y < static_cast<int>(area.MaxY() * s); ++y) {
    for (int x = static_cast<int>(area.MinX() * s); x < static_cast<int>(area.MaxX() * s); ++x) {
      if (Rgba::FromPixel(bitmap.Pixel(x, y)).Near(colour, tolerance)) ++count;
    }
  }
  return count;
}

// Whether a text in the colour shows inside `area` (points): some of its pixels are of that
// colour, but not most of them, for a fill of the colour (the text's colour on a background of
// the same) is no text.
inline bool TextShows(const render::Bitmap& bitmap, const ui::Rect& area, const Rgba& colour) {
  const int count = CountNear(bitmap, area, colour);
  const double pixels = area.Width() * area.Height() * bitmap.Scale() * bitmap.Scale();
  return count > 20 && count < 0.7 * pixels;
}

// The largest difference of one channel between two pictures of the same size, in levels of 255.
inline int LargestDifference(const render::Bitmap& a, const render::Bitmap& b) {
  if (a.PixelWidth() != b.PixelWidth() || a.PixelHeight() != b.PixelHeight()) return 256;
  int largest = 0;
  for (int y = 0; y < a.PixelHeight(); ++y) {
    for (int x = 0; x < a.PixelWidth(); ++x) {
      const std::uint32_t p = a.Pixel(x, y);
      const std::uint32_t q = b.Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                             static_cast<int>((q >> shift) & 0xFF)));
      }
    }
  }
  return largest;
}

}  // namespace rendertest
