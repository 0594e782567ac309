#pragma once
// One delivery of touches and its time on the clock.

#include <memory>
#include <utility>
#include <vector>

namespace ui {

class Touch;

// The touches of one delivery and its time.
class Event {
 public:
  Event(double timestamp, std::vector<std::shared_ptr<Touch>> touches)
      : timestamp_(timestamp), touches_(std::move(touches)) {}
  double Timestamp() const { return timestamp_; }
  const std::vector<std::shared_ptr<Touch>>& AllTouches() const { return touches_; }

 private:
  double timestamp_;
  std::vector<std::shared_ptr<Touch>> touches_;
};

}  // namespace ui
