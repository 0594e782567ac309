#pragma once
// A stack of controllers with the top one's view filling the container, and a navigation bar
// over it. With the phone's full-screen layout the content runs under the bar and the status
// bar; the bar sits below the status bar. Pushing makes the new controller a child and moves its
// view in (sliding, when animated); the appearance callbacks run around the transition.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace ui {

class NavigationBar;

class NavigationController : public ViewController {
 public:
  static constexpr double kPushDuration = 0.35;
  static constexpr double kBarHideShowDuration = 0.2;

  explicit NavigationController(const std::shared_ptr<ViewController>& root);

  const std::vector<std::shared_ptr<ViewController>>& ViewControllers() const { return stack_; }
  std::shared_ptr<ViewController> TopViewController() const;
  // Pushing a controller that is on the stack already throws std::invalid_argument.
  void PushViewController(const std::shared_ptr<ViewController>& controller, bool animated);

  std::shared_ptr<ui::NavigationBar> NavigationBar();
  bool NavigationBarHidden() const { return barHidden_; }
  void SetNavigationBarHidden(bool hidden, bool animated);

  void LoadView() override;
  bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

 private:
  void Layout();
  Rect BarFrame() const;

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<ui::NavigationBar> bar_;
  bool barHidden_ = false;
};

}  // namespace ui
