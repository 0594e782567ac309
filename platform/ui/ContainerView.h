#pragma once
// A plain view whose layout pass is its owner's: containers (navigation, tab bar) lay out their
// bars and content from it, as the phone's containers do in their views' layout.

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {

class ContainerView : public View {
 public:
  using View::View;

  // A full-screen container that autoresizes with its superview and is laid out by the owner's
  // layout method for as long as the owner lives.
  template <typename Owner>
  static std::shared_ptr<ContainerView> For(Owner& owner, void (Owner::*layout)(), const Rect& frame) {
    auto view = View::Create<ContainerView>(frame);
    view->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    view->SetLayout([weak = owner.weak_from_this(), layout] {
      if (const auto self = weak.lock()) (static_cast<Owner*>(self.get())->*layout)();
    });
    return view;
  }

  void SetLayout(std::function<void()> layout) { layout_ = std::move(layout); }
  void LayoutSubviews() override {
    if (layout_) layout_();
  }

 private:
  std::function<void()> layout_;
};

}  // namespace ui
