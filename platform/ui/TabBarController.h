#pragma once
// Controllers behind the tabs of a tab bar. The selected controller's view fills the container
// (with the phone's full-screen layout it runs under the translucent bar); the bar sits at the
// bottom. Every switch of tab, by code or by a tap on the bar, runs the appearance callbacks of
// the two controllers while the tab bar controller is on screen.

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TabBar;

class TabBarController : public ViewController {
 public:
  static constexpr std::size_t kNoSelection = std::numeric_limits<std::size_t>::max();

  TabBarController() = default;

  const std::vector<std::shared_ptr<ViewController>>& ViewControllers() const {
    return controllers_;
  }
  // Keeps the selection when it is still in range, else selects the first tab.
  void SetViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  std::size_t SelectedIndex() const { return selected_; }
  // An index out of range changes nothing.
  void SetSelectedIndex(std::size_t index);
  std::shared_ptr<ViewController> SelectedViewController() const;
  void SetSelectedViewController(const std::shared_ptr<ViewController>& controller);

  std::shared_ptr<ui::TabBar> TabBar();

  void LoadView() override;
  bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

 private:
  friend class ViewController;

  void RefreshTabBarItems();
  void ShowSelectedView();
  void Layout();
  Rect BarFrame() const;

  std::vector<std::shared_ptr<ViewController>> controllers_;
  std::shared_ptr<ui::TabBar> tabBar_;
  std::size_t selected_ = kNoSelection;
};

}  // namespace ui
