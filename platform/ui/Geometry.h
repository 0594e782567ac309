#pragma once
// Points, sizes and rectangles in points, double precision, as the phone's geometry types are.
// A rectangle is its origin and size; min and max read x and x + width as they stand, so a
// rectangle with a negative width is not silently turned around.

#include <algorithm>

namespace ui {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double width, double height)
      : origin{x, y}, size{width, height} {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}

  double X() const { return origin.x; }
  double Y() const { return origin.y; }
  double Width() const { return size.width; }
  double Height() const { return size.height; }
  double MinX() const { return origin.x; }
  double MinY() const { return origin.y; }
  double MaxX() const { return origin.x + size.width; }
  double MaxY() const { return origin.y + size.height; }
  double MidX() const { return origin.x + size.width / 2; }
  double MidY() const { return origin.y + size.height / 2; }

  // No area: a zero or negative width or height.
  bool IsEmpty() const { return !(size.width > 0) || !(size.height > 0); }
  // Half-open on the far edges, so that neighbouring rectangles never both contain a point.
  bool Contains(Point p) const {
    return p.x >= MinX() && p.x < MaxX() && p.y >= MinY() && p.y < MaxY();
  }
  Rect Offset(double dx, double dy) const {
    return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
  }
  // Positive insets shrink the rectangle on both sides, negative ones grow it.
  Rect Inset(double dx, double dy) const {
    return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
  }

  // The smallest rectangle that holds both.
  Rect Union(const Rect& o) const {
    const double x = std::min(MinX(), o.MinX());
    const double y = std::min(MinY(), o.MinY());
    return Rect(x, y, std::max(MaxX(), o.MaxX()) - x, std::max(MaxY(), o.MaxY()) - y);
  }
  // Whether the two share some area.
  bool Intersects(const Rect& o) const {
    return !IsEmpty() && !o.IsEmpty() && MinX() < o.MaxX() && o.MinX() < MaxX() &&
           MinY() < o.MaxY() && o.MinY() < MaxY();
  }
  // Whether all of o lies inside.
  bool ContainsRect(const Rect& o) const {
    return o.MinX() >= MinX() && o.MaxX() <= MaxX() && o.MinY() >= MinY() && o.MaxY() <= MaxY();
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect kRectZero{};

}  // namespace ui
