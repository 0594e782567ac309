/*
 * Each drawing-property setter stores its value through Assign. Assign advances the display
 * generation only when the value really changes, so setting a property to the value it already
 * holds does nothing.
 */
#include "platform/ui/Layer.h"

#include <utility>

#include "platform/ui/DisplayGeneration.h"

namespace ui {

namespace {
// Assign compares before storing, so an equal value is neither stored nor counted. T must be
// comparable with V.
template <typename T, typename V>
void Assign(T& field, V&& value) {
  if (field == value) return;
  field = std::forward<V>(value);
  DisplayGeneration::Advance();
}
}  // namespace

void Layer::SetBackgroundColor(std::optional<Color> color) { Assign(backgroundColor_, color); }
void Layer::SetBorderColor(const Color& color) { Assign(borderColor_, color); }
void Layer::SetBorderWidth(double width) { Assign(borderWidth_, width); }
void Layer::SetCornerRadius(double radius) { Assign(cornerRadius_, radius); }
void Layer::SetMasksToBounds(bool masks) { Assign(masksToBounds_, masks); }
void Layer::SetShadowColor(std::optional<Color> color) { Assign(shadowColor_, color); }
void Layer::SetShadowOpacity(float opacity) { Assign(shadowOpacity_, opacity); }
void Layer::SetShadowRadius(double radius) { Assign(shadowRadius_, radius); }
void Layer::SetShadowOffset(const Size& offset) { Assign(shadowOffset_, offset); }
// The path is compared while still intact and is moved only when it differs.
void Layer::SetShadowPath(std::optional<Path> path) { Assign(shadowPath_, std::move(path)); }

}  // namespace ui
