/*
 * Keeps an image and an optional tint for a view, and marks the view for redisplay only when
 * either one actually changes.
 */
#include "platform/ui/ImageView.h"

#include <utility>

#include "platform/ui/Image.h"

namespace ui {

ImageView::ImageView() : ImageView(kRectZero) {}

ImageView::ImageView(const Rect& frame) : View(frame) { SetUserInteractionEnabled(false); }

// A 60 by 40 point image gives a 60 by 40 frame at the origin; a null image gives a zero frame.
ImageView::ImageView(std::shared_ptr<ui::Image> image)
    : ImageView(image ? Rect(Point{}, image->Size()) : kRectZero) {
  image_ = std::move(image);
}

void ImageView::SetImage(std::shared_ptr<ui::Image> image) {
  if (image_ == image) return;
  image_ = std::move(image);
  SetNeedsDisplay();
}

void ImageView::SetTintColor(std::optional<Color> tint) {
  if (tint_ == tint) return;
  tint_ = tint;
  SetNeedsDisplay();
}

}  // namespace ui
