#pragma once
// A layer's shadow: the alpha of a shape, blurred by the shadow radius, moved by the offset and
// filled with the shadow colour at the shadow's opacity, beneath what casts it. The shape is what
// `drawShape` paints in the current user space (the casting view's coordinates); the blur is done
// on device pixels, so a shadow looks the same at every scale.

#include <functional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

using cairo_t = struct _cairo;

namespace render {

struct ShadowStyle {
  ui::Color color;  // alpha already multiplied by the shadow opacity
  double radius = 0;
  ui::Size offset;
};

// `shapeBounds` holds everything drawShape may paint, in user space.
void PaintShadow(cairo_t* cr, const ui::Rect& shapeBounds, const ShadowStyle& style,
                 const std::function<void(cairo_t*)>& drawShape);

}  // namespace render
