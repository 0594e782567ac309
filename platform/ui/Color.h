#pragma once
// A colour as red, green, blue and alpha fractions of 1, compared by value.

namespace ui {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  static constexpr Color Rgba(double r, double g, double b, double a = 1) {
    return Color{r, g, b, a};
  }
  static constexpr Color White(double white, double a = 1) { return Color{white, white, white, a}; }
  static constexpr Color Black() { return Color{0, 0, 0, 1}; }
  static constexpr Color WhiteColor() { return Color{1, 1, 1, 1}; }
  static constexpr Color Clear() { return Color{0, 0, 0, 0}; }

  Color WithAlpha(double a) const { return Color{red, green, blue, a}; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ui
