#pragma once
// The outline a layer casts its shadow from. An empty path casts no shadow; a layer without a
// path (std::nullopt in Layer) casts it from its content instead.

#include <optional>

#include "platform/ui/Geometry.h"

namespace ui {

class Path {
 public:
  static Path Empty() { return Path(); }
  static Path Rectangle(const Rect& rect) {
    Path path;
    path.rect_ = rect;
    return path;
  }

  bool IsEmpty() const { return !rect_.has_value(); }
  // The rectangle the path encloses; the zero rectangle for an empty path.
  Rect Bounds() const { return rect_.value_or(kRectZero); }

  friend bool operator==(const Path&, const Path&) = default;

 private:
  std::optional<Rect> rect_;
};

}  // namespace ui
