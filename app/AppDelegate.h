#pragma once
// Builds the application once launching has finished: the shared fonts and settings, the one
// catalogue, the current dictionary, the window, the screens, the tab bar and the side drawer
// under a navigation controller; saves the user's state when the application goes to the
// background. Without a usable catalogue it shows only the fatal alert.

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

namespace ui {
class NavigationController;
class TabBarController;
class Window;
}  // namespace ui

namespace uydict {

class AppDelegate : public ui::ApplicationDelegate {
 public:
  // The name the entry point gives the UI loop.
  static constexpr const char* kClassName = "AppDelegate";

  AppDelegate() = default;

  bool FinishedLaunching(ui::Application& application, const LaunchOptions& options) override;
  void DidEnterBackground(ui::Application& application) override;

  std::shared_ptr<ui::TabBarController> CreateTabBarController();

  const std::shared_ptr<ui::Window>& Window() const { return window_; }
  const std::shared_ptr<ui::NavigationController>& NavigationController() const {
    return navigationController_;
  }

 private:
  // False when the catalogue cannot be used: no group, no enabled dictionary, or an error while
  // it was built.
  static bool MakeCatalogue();
  static void MakeFonts();

  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::NavigationController> navigationController_;
};

}  // namespace uydict
