#pragma once
// The drawing properties of a view: background, border, corner radius, clipping and shadow.
// Defaults are the phone's: no background, an opaque black border of width 0, an opaque black
// shadow colour at opacity 0 with radius 3 and offset (0, -3), and no shadow path.

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Path.h"

namespace ui {

class Layer {
 public:
  const std::optional<Color>& BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(std::optional<Color> color);
  const Color& BorderColor() const { return borderColor_; }
  void SetBorderColor(const Color& color);
  double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double width);
  double CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(double radius);
  bool MasksToBounds() const { return masksToBounds_; }
  void SetMasksToBounds(bool masks);

  const std::optional<Color>& ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<Color> color);
  float ShadowOpacity() const { return shadowOpacity_; }
  void SetShadowOpacity(float opacity);
  double ShadowRadius() const { return shadowRadius_; }
  void SetShadowRadius(double radius);
  const Size& ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(const Size& offset);
  const std::optional<Path>& ShadowPath() const { return shadowPath_; }
  void SetShadowPath(std::optional<Path> path);

 private:
  std::optional<Color> backgroundColor_;
  Color borderColor_ = Color::Black();
  double borderWidth_ = 0;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
  std::optional<Color> shadowColor_ = Color::Black();
  float shadowOpacity_ = 0;
  double shadowRadius_ = 3;
  Size shadowOffset_{0, -3};
  std::optional<Path> shadowPath_;
};

}  // namespace ui
