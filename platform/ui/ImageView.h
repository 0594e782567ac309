#pragma once
// A view that shows an image. Made with an image it takes the image's size; like the phone's it
// takes no touches unless told to.

#include <memory>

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

 private:
  std::shared_ptr<ui::Image> image_;
};

}  // namespace ui
