#pragma once
// The desktop's own meaning of the services the toolkit only has interfaces for: the URL opener
// (xdg-open) and the reachability backend (the routing table, with the system's resolver).
// The application's main() installs them once at start-up; tests that want the real desktop
// (the window smoke program) do the same.

#include <memory>

namespace ui {
class Application;
}  // namespace ui

namespace desktop {

class DesktopServices {
 public:
  // Gives the application the desktop's URL opener and installs the desktop's reachability
  // backend for every reachability object made from now on.
  static void Install(ui::Application& application);
};

}  // namespace desktop
