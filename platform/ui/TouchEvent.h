#pragma once
// One delivery of touches and its time on the clock. Named apart from ns::Event (the handler lists
// of properties and notices), which every screen file also uses.

#include <memory>
#include <utility>
#include <vector>

namespace ui {

class Touch;

// The touches of one delivery and its time.
class TouchEvent {
 public:
  TouchEvent(double timestamp, std::vector<std::shared_ptr<Touch>> touches)
      : timestamp_(timestamp), touches_(std::move(touches)) {}
  double Timestamp() const { return timestamp_; }
  const std::vector<std::shared_ptr<Touch>>& AllTouches() const { return touches_; }

 private:
  double timestamp_;
  std::vector<std::shared_ptr<Touch>> touches_;
};

}  // namespace ui
