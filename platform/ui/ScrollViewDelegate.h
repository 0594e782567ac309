#pragma once
// What a scroll view tells its delegate; every call is a no-op unless overridden. The same
// notices are raised as the scroll view's events right after the delegate has heard them.

namespace ui {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // The content offset changed: by a drag, deceleration, spring-back, the wheel or code.
  virtual void Scrolled(ScrollView& /*scrollView*/) {}
  virtual void DraggingStarted(ScrollView& /*scrollView*/) {}
  // The finger lifted; willDecelerate says whether the content goes on moving (deceleration or
  // the spring back to an edge), which starts only after this call.
  virtual void DraggingEnded(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
};

}  // namespace ui
