#pragma once
// What an alert and an action sheet share: a view of the toolkit's labels and buttons that is made
// anew when it is shown (and when a text or a button changes while it shows), then sized to hold
// them. A subclass restyles those labels and buttons (fonts, texts) in RestyleSubviews, which runs
// between the two, so that the view is shown, and slides in, at the size its restyled texts need;
// drawing changes nothing of its size.

#include "platform/ui/View.h"

namespace ui {

class ModalView : public View {
 public:
  using View::View;

 protected:
  // Once the labels and buttons are made, before they are measured.
  virtual void RestyleSubviews() {}
};

}  // namespace ui
