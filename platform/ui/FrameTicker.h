#pragma once
// The display's frame clock: listeners are called once per frame interval on the main run loop,
// at times of the loop's clock, so that a manual clock in a test drives them exactly as the real
// one drives them in the window. The ticker runs only while someone listens: with no listener no
// timer is queued and nothing costs anything. Scroll deceleration and spring-back, the caret's
// blinking and long-press timing run on it; block animations cannot serve them, since they set
// the model value at once and the screens read a stream of values.
//
// Main thread only. A listener may start or stop listening (itself or others) while it is called;
// a listener added during a tick is first called on the next one. A listener that throws does
// not stop the ticker: the tick's other listeners are called, the next tick is queued, and then
// the exception leaves the tick.

#include <cstdint>
#include <functional>

namespace ui {

class FrameTicker {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  // `now`: seconds on the main run loop's clock.
  using Listener = std::function<void(double now)>;

  // Listening lasts as long as the subscription: destroying it, or Cancel, stops the listener
  // (also from inside the listener's own call).
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Cancel();
    bool Active() const;

   private:
    friend class FrameTicker;
    explicit Subscription(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
  };

  [[nodiscard]] static Subscription Listen(Listener listener);
  static std::size_t ListenerCount();
  // Frames delivered so far in this process (a frame with several listeners counts once).
  static std::uint64_t FrameCount();
};

}  // namespace ui
