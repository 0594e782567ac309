#pragma once
// A view controller: loads its view on first access (LoadView, then ViewDidLoad), hears the
// appearance, layout, rotation and memory-warning callbacks, contains children, and presents
// controllers modally. Appearance reaches the contained children whose views are inside this
// controller's view, and a child whose view joins or leaves the window while its parent is on
// screen hears it then. Title, tab bar item and hides-bottom-bar-when-pushed are observable under
// the phone's key names.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/NotificationCenter.h"
#include "platform/ns/Observable.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Responder.h"

namespace ui {

class NavigationController;
class TabBarController;
class TabBarItem;
class View;

// How a presented controller comes on screen (the phone's values); the desktop slides every one
// up from the bottom.
enum class ModalTransitionStyle { CoverVertical = 0 };

class ViewController : public Responder, public ns::Observable {
 public:
  static constexpr std::string_view kTitleKey = "title";
  static constexpr std::string_view kTabBarItemKey = "tabBarItem";
  static constexpr std::string_view kHidesBottomBarWhenPushedKey = "hidesBottomBarWhenPushed";

  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  // Without a layout name the default LoadView makes a plain view; with one it asks the
  // installed LayoutLoader to build the view.
  ViewController();
  explicit ViewController(std::u16string layoutName);
  ~ViewController() override;

  std::shared_ptr<ViewController> Shared() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }

  // The view, loaded on first access.
  std::shared_ptr<ui::View> View();
  std::shared_ptr<ui::View> ViewIfLoaded() const { return view_; }
  bool IsViewLoaded() const { return view_ != nullptr; }
  void SetView(const std::shared_ptr<ui::View>& view);
  const std::u16string& LayoutName() const { return layoutName_; }

  virtual void LoadView();
  virtual void ViewDidLoad() {}
  // Never called by the toolkit (the phone stopped unloading views); kept for overriding.
  virtual void ViewDidUnload() {}
  virtual void ViewWillAppear(bool /*animated*/) {}
  virtual void ViewDidAppear(bool /*animated*/) {}
  virtual void ViewWillDisappear(bool /*animated*/) {}
  virtual void ViewDidDisappear(bool /*animated*/) {}
  virtual void ViewWillLayoutSubviews() {}
  virtual void ViewDidLayoutSubviews() {}
  // Every live controller hears the application's memory warning.
  virtual void DidReceiveMemoryWarning() {}

  // Rotation, in the phone's order: ShouldAutorotate, WillRotate, WillAnimateRotation (inside the
  // rotation's animation), DidRotate. The base methods pass the call on to the children whose
  // views are inside this controller's view; the base answer is portrait only.
  virtual bool ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation);
  virtual void WillRotateToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                                double duration);
  virtual void WillAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                                         double duration);
  virtual void DidRotateFromInterfaceOrientation(ui::InterfaceOrientation from);
  // The status bar's orientation.
  ui::InterfaceOrientation InterfaceOrientation() const;

  // Setting the title also titles the tab bar item, when the controller has one.
  virtual std::optional<std::u16string> Title() const { return title_; }
  virtual void SetTitle(std::optional<std::u16string> title);
  // Made on first use, with the controller's title.
  std::shared_ptr<ui::TabBarItem> TabBarItem();
  void SetTabBarItem(const std::shared_ptr<ui::TabBarItem>& item);
  bool HidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void SetHidesBottomBarWhenPushed(bool hides);

  // Containment. Adding tells the child it will move to this parent; removing tells it that it
  // did move to none; the other two calls are the container's. A container may add children in
  // its constructor.
  const std::vector<std::shared_ptr<ViewController>>& ChildViewControllers() const {
    return children_;
  }
  void AddChildViewController(const std::shared_ptr<ViewController>& child);
  void RemoveFromParentViewController();
  // Null also while the parent is being made or destroyed.
  std::shared_ptr<ViewController> ParentViewController() const;
  virtual void WillMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void DidMoveToParentViewController(ViewController* /*parent*/) {}
  // The nearest ancestor of that kind, or null.
  std::shared_ptr<ui::NavigationController> NavigationController() const;
  std::shared_ptr<ui::TabBarController> TabBarController() const;

  // Modal presentation over the whole window, by the root-most ancestor. The completion runs
  // after the transition, on the main run loop; presenting while something is presented does
  // nothing.
  void PresentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion);
  // Dismisses what this controller presents, or, for a presented controller, itself.
  void DismissViewController(bool animated, std::function<void()> completion);
  std::shared_ptr<ViewController> PresentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> PresentingViewController() const { return presenting_.lock(); }
  ui::ModalTransitionStyle ModalTransitionStyle() const { return modalTransitionStyle_; }
  void SetModalTransitionStyle(ui::ModalTransitionStyle style) { modalTransitionStyle_ = style; }

  // Appearance, for containers: each begin is followed by an end; repeated calls are ignored.
  void BeginAppearanceTransition(bool appearing, bool animated);
  void EndAppearanceTransition();
  Appearance AppearanceState() const { return appearance_; }
  virtual bool ShouldAutomaticallyForwardAppearanceMethods() const { return true; }

  Responder* NextResponder() const override;

  // Observation.
  ns::Observable* ObservableForKey(std::string_view key) override;
  std::any ValueForKey(std::string_view key) const override;

  // The durations of the modal transitions.
  static constexpr double kPresentationDuration = 0.4;

 protected:
  class Window* ResponderWindow() const override;
  // The children that hear this controller's appearance and rotation: those whose views are
  // loaded and inside this controller's view.
  std::vector<std::shared_ptr<ViewController>> VisibleChildren() const;

 private:
  friend class View;

  void ViewWillMoveToWindow(class Window* window);
  void ViewDidMoveToWindow(class Window* window);
  bool ParentHasAppeared() const;
  void DismissPresented(bool animated, std::function<void()> completion);

  std::u16string layoutName_;
  std::shared_ptr<ui::View> view_;
  std::optional<std::u16string> title_;
  std::shared_ptr<ui::TabBarItem> tabBarItem_;
  // Weak: the parent clears it when it goes. A plain pointer, so that a container can take
  // children in its constructor.
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  ns::NotificationCenter::Token memoryWarningToken_ = 0;
  bool loadingView_ = false;
  bool dismissing_ = false;
  std::shared_ptr<ns::NotificationCenter> notificationCenter_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  bool appearanceFromWindow_ = false;
  bool hidesBottomBarWhenPushed_ = false;
  ui::ModalTransitionStyle modalTransitionStyle_ = ui::ModalTransitionStyle::CoverVertical;
};

}  // namespace ui
