/*
 * Tracks one touch in window coordinates. Each Update keeps the prior location, so both the
 * current and the previous point can be read in any view's coordinates.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace ui {

Touch::Touch(const std::shared_ptr<class Window>& window, const std::shared_ptr<class View>& view,
             Point location, double timestamp)
    : window_(window), view_(view), location_(location), previous_(location),
      timestamp_(timestamp) {}

Point Touch::Convert(Point windowPoint, const class View* view) const {
  if (view == nullptr) return windowPoint;
  // The window is held weakly. If it is gone, null is passed, and the view then takes the point as
  // already in its root coordinates.
  const auto window = window_.lock();
  return view->ConvertPointFromView(windowPoint, window.get());
}

Point Touch::LocationInView(const class View* view) const { return Convert(location_, view); }

Point Touch::PreviousLocationInView(const class View* view) const {
  return Convert(previous_, view);
}

void Touch::Update(TouchPhase phase, Point location, double timestamp) {
  // The old location must be saved before it is overwritten.
  previous_ = location_;
  location_ = location;
  timestamp_ = timestamp;
  phase_ = phase;
}

}  // namespace ui
