#pragma once
// An on/off switch, 51 x 31 points: a rounded track (green when on) and a round white thumb. A tap
// turns it over and sends value-changed; setting it in code sends nothing.

#include <memory>

#include "platform/ui/Control.h"

namespace ui {

class Switch : public Control {
 public:
  static constexpr double kWidth = 51;
  static constexpr double kHeight = 31;

  Switch();
  explicit Switch(const Rect& frame);

  bool On() const { return on_; }
  void SetOn(bool on, bool animated = false);

  // The round knob, a plain view.
  const std::shared_ptr<View>& Thumb() const { return thumb_; }

  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void LayoutSubviews() override;

 private:
  void Restyle();

  std::shared_ptr<View> thumb_;
  bool on_ = false;
};

}  // namespace ui
