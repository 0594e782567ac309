/*
 * One on flag drives both the track's look (Restyle) and the thumb's place (LayoutSubviews). A tap
 * inside flips the flag and sends value-changed.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/Touch.h"

namespace ui {

namespace {
constexpr Color kOnColor = Color::Rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);
constexpr double kInset = 2;
}  // namespace

Switch::Switch() : Switch(Rect(0, 0, kWidth, kHeight)) {}

Switch::Switch(const Rect& frame)
    : Control(Rect(frame.origin, Size{kWidth, kHeight})), thumb_(View::Create()) {
  Layer().SetCornerRadius(kHeight / 2);
  thumb_->SetUserInteractionEnabled(false);
  thumb_->SetBackgroundColor(Color::WhiteColor());
  // The thumb is 31 - 4 = 27 points square, so this radius makes it round.
  thumb_->Layer().SetCornerRadius((kHeight - 2 * kInset) / 2);
  thumb_->Layer().SetShadowOpacity(0.25F);
  thumb_->Layer().SetShadowOffset(Size{0, 2});
  Restyle();
}

void Switch::SetOn(bool on, bool /*animated*/) {
  // Setting the same value restyles nothing and queues no layout.
  if (on_ == on) return;
  on_ = on;
  Restyle();
  SetNeedsLayout();
}

void Switch::Restyle() {
  SetBackgroundColor(on_ ? kOnColor : Color::WhiteColor());
  Layer().SetBorderWidth(on_ ? 0 : 1.5);
  Layer().SetBorderColor(Color::White(0.9));
}

void Switch::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  const bool inside =
      Highlighted() && !touches.empty() && Bounds().Contains(touches.front()->LocationInView(this));
  Control::TouchesEnded(touches, event);
  if (!inside) return;
  SetOn(!on_);
  SendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Switch::LayoutSubviews() {
  if (thumb_->Superview().get() != this) AddSubview(thumb_);
  const double side = kHeight - 2 * kInset;
  // When on, the thumb sits at x = 51 - 2 - 27 = 22; when off, at x = 2.
  thumb_->SetFrame(Rect(on_ ? kWidth - kInset - side : kInset, kInset, side, side));
}

}  // namespace ui
