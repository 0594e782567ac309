#pragma once
// A view that shows an image. Made with an image it takes the image's size; like the phone's it
// takes no touches unless told to. With a tint colour it draws the image as a template: its shape
// (the alpha of its pixels) in that colour, as a tab bar draws its selected item's image.

#include <memory>
#include <optional>

#include "platform/ui/Color.h"

#include "platform/ui/View.h"

namespace ui {

class Image;

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  explicit ImageView(std::shared_ptr<ui::Image> image);

  const std::shared_ptr<ui::Image>& Image() const { return image_; }
  void SetImage(std::shared_ptr<ui::Image> image);
  const std::optional<Color>& TintColor() const { return tint_; }
  void SetTintColor(std::optional<Color> tint);

 private:
  std::shared_ptr<ui::Image> image_;
  std::optional<Color> tint_;
};

}  // namespace ui
