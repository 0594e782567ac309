#pragma once
// What the application has shown of one kind (alerts; sheets, composers and menus alike), kept
// without keeping any of it alive: what is still alive is held weakly, and only while a test
// turns recording on is every one shown also held, so that the test can read back what came
// and went. Turning recording off lets the recorded ones go.

#include <algorithm>
#include <memory>
#include <vector>

namespace ui {

template <typename T>
class ShownRecord {
 public:
  void Add(const std::shared_ptr<T>& item) {
    std::erase_if(live_, [](const auto& weak) { return weak.expired(); });
    live_.push_back(item);
    if (recording_) recorded_.push_back(item);
  }

  // The ones still alive, in the order they were shown.
  std::vector<std::shared_ptr<T>> Live() const {
    std::vector<std::shared_ptr<T>> live;
    for (const auto& weak : live_) {
      if (auto item = weak.lock()) live.push_back(std::move(item));
    }
    return live;
  }

  // Every one shown while recording was on.
  const std::vector<std::shared_ptr<T>>& Recorded() const { return recorded_; }
  bool Recording() const { return recording_; }
  void SetRecording(bool recording) {
    recording_ = recording;
    if (!recording) recorded_.clear();
  }

 private:
  std::vector<std::weak_ptr<T>> live_;
  std::vector<std::shared_ptr<T>> recorded_;
  bool recording_ = false;
};

}  // namespace ui
