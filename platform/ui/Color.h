#pragma once
// A colour as red, green, blue and alpha fractions of 1, compared by value. A pattern colour
// paints an image, tiled from the view's top left corner; it carries the image's number in the
// pattern table (0: a plain colour).

#include <cstdint>
#include <memory>

namespace ui {

class Image;

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  std::uint32_t pattern = 0;

  static constexpr Color Rgba(double r, double g, double b, double a = 1) {
    return Color{r, g, b, a};
  }
  static constexpr Color White(double white, double a = 1) { return Color{white, white, white, a}; }
  static constexpr Color Black() { return Color{0, 0, 0, 1}; }
  static constexpr Color WhiteColor() { return Color{1, 1, 1, 1}; }
  static constexpr Color Clear() { return Color{0, 0, 0, 0}; }
  static constexpr Color LightGray() { return Color{2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static constexpr Color DarkGray() { return Color{1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
  static constexpr Color LightText() { return Color{1, 1, 1, 0.6}; }

  // The same image always gives the same colour. The table keeps the images it was given (a
  // screen uses a handful of backgrounds).
  static Color WithPatternImage(const std::shared_ptr<Image>& image);
  // Null for a plain colour.
  std::shared_ptr<Image> PatternImage() const;

  Color WithAlpha(double a) const { return Color{red, green, blue, a, pattern}; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ui
