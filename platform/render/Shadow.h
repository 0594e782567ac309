#pragma once
// A layer's shadow: the alpha of a shape, blurred by the shadow radius, moved by the offset and
// filled with the shadow colour at the shadow's opacity, beneath what casts it. The shape is given
// in the current user space (the casting view's coordinates); the blur is done on device pixels,
// so a shadow looks the same at every scale.
//
// A rectangle's blurred mask depends only on its size, the radius and the scale, so the last few
// are kept and a shadow that only moves from one frame to the next costs one mask draw. Main
// thread only, as all painting.

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

using cairo_t = struct _cairo;

namespace render {

struct ShadowStyle {
  ui::Color color;  // alpha already multiplied by the shadow opacity
  double radius = 0;
  ui::Size offset;
};

// The shadow of the rectangle `shape`, in user space. `covered`, when given, is a rectangle that
// the caller paints opaquely over the shadow next: the device pixels wholly inside it are left
// out of the mask draw, as nothing of the shadow shows there.
void PaintShadow(cairo_t* cr, const ui::Rect& shape, const ShadowStyle& style,
                 const std::optional<ui::Rect>& covered = std::nullopt);

// The shadow of what `drawShape` paints in user space; `shapeBounds` holds all of it. Made anew
// each time: the shape may differ from one call to the next.
void PaintShadow(cairo_t* cr, const ui::Rect& shapeBounds, const ShadowStyle& style,
                 const std::function<void(cairo_t*)>& drawShape);

// How many blurred masks have been made since the process started: for tests that show a moved
// shadow reuses its mask.
std::size_t ShadowMasksMade();
// Drops the kept masks, so that a test counts the masks made from a known start whatever was
// painted before it in the process.
void ForgetShadowMasks();

}  // namespace render
