#pragma once
// The bar at the top of a navigation controller: 44 points high, below the status bar. Its
// items and buttons come with the controls of the screens; here it is the view that containers
// read, hide and show.

#include "platform/ui/View.h"

namespace ui {

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;

  using View::View;
};

}  // namespace ui
