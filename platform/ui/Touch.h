#pragma once
// One finger on the screen: where it is in its window, when (clock seconds), in which phase, and
// the view that hit testing found when it went down.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

class View;
class Window;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

class Touch {
 public:
  Touch(const std::shared_ptr<class Window>& window, const std::shared_ptr<class View>& view,
        Point location, double timestamp);

  TouchPhase Phase() const { return phase_; }
  double Timestamp() const { return timestamp_; }
  // Taps in quick succession at one place (a double click on the desktop: 2).
  int TapCount() const { return tapCount_; }
  void SetTapCount(int count) { tapCount_ = count; }
  std::shared_ptr<class View> View() const { return view_.lock(); }
  std::shared_ptr<class Window> Window() const { return window_.lock(); }
  Point LocationInWindow() const { return location_; }
  // In the coordinates of `view`; of the window when view is null.
  Point LocationInView(const class View* view) const;
  Point PreviousLocationInView(const class View* view) const;

  // The window moves the touch along.
  void Update(TouchPhase phase, Point location, double timestamp);

 private:
  Point Convert(Point windowPoint, const class View* view) const;

  std::weak_ptr<class Window> window_;
  std::weak_ptr<class View> view_;
  Point location_;
  Point previous_;
  double timestamp_;
  TouchPhase phase_ = TouchPhase::Began;
  int tapCount_ = 1;
};

}  // namespace ui
