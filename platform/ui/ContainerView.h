#pragma once
// A plain view whose layout pass is its owner's: containers (navigation, tab bar) lay out their
// bars and content from it, as the phone's containers do in their views' layout.

#include <functional>

#include "platform/ui/View.h"

namespace ui {

class ContainerView : public View {
 public:
  using View::View;

  void SetLayout(std::function<void()> layout) { layout_ = std::move(layout); }
  void LayoutSubviews() override {
    if (layout_) layout_();
  }

 private:
  std::function<void()> layout_;
};

}  // namespace ui
