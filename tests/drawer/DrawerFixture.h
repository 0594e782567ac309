#pragma once
// A drawer with a centre and two plain side controllers, shown on the UI harness's manual clock
// inside a navigation controller with a hidden bar, as the application shows it; and a delegate
// that writes every question and notice to a log and refuses the questions it is told to.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drawer/SideDrawerController.h"
#include "drawer/SideDrawerControllerDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace drawertest {

using uydict::SideDrawerController;

class RecordingDelegate : public uydict::SideDrawerControllerDelegate {
 public:
  std::vector<std::string> log;
  std::vector<float> offsets;  // OffsetChanged, kept apart: it comes with every move
  std::set<std::string> refuse;  // questions answered false, by name
  bool drawsShadow = false;
  bool logPans = false;

  bool DrawShadow(SideDrawerController&, ui::Layer&, const ui::Rect&) override {
    log.emplace_back("DrawShadow");
    return drawsShadow;
  }
  void PannedToOffset(SideDrawerController&, float offset) override {
    if (logPans) log.push_back("PannedToOffset(" + std::to_string(static_cast<int>(offset)) + ")");
  }
  void OffsetChanged(SideDrawerController&, float offset) override { offsets.push_back(offset); }
  void SideBounced(SideDrawerController& drawer,
                   const std::shared_ptr<ui::ViewController>& side) override {
    log.emplace_back(side == drawer.LeftController() ? "SideBounced(left)" : "SideBounced(right)");
  }
  bool ShouldOpenLeft(SideDrawerController&, bool a) override { return Ask("ShouldOpenLeft", a); }
  void LeftOpened(SideDrawerController&, bool a) override { Note("LeftOpened", a); }
  bool ShouldCloseLeft(SideDrawerController&, bool a) override { return Ask("ShouldCloseLeft", a); }
  void LeftClosed(SideDrawerController&, bool a) override { Note("LeftClosed", a); }
  bool ShouldOpenRight(SideDrawerController&, bool a) override { return Ask("ShouldOpenRight", a); }
  void RightOpened(SideDrawerController&, bool a) override { Note("RightOpened", a); }
  bool ShouldCloseRight(SideDrawerController&, bool a) override {
    return Ask("ShouldCloseRight", a);
  }
  void RightClosed(SideDrawerController&, bool a) override { Note("RightClosed", a); }
  void CenterShown(SideDrawerController&, bool a) override { Note("CenterShown", a); }

  std::vector<std::string> Take() { return std::exchange(log, {}); }

 private:
  bool Ask(const std::string& name, bool animated) {
    Note(name, animated);
    return refuse.count(name) == 0;
  }
  void Note(const std::string& name, bool animated) {
    log.push_back(name + (animated ? "(true)" : "(false)"));
  }
};

class DrawerFixture : public ::testing::Test {
 protected:
  // Builds the drawer with both sides and the delegate; nothing is shown yet.
  void Build() {
    drawer = std::make_shared<SideDrawerController>(center, left, right);
    drawer->SetDelegate(delegate);
  }

  // Shows the drawer as the application does and lets the delayed layout pass run.
  void Show() {
    if (!drawer) Build();
    navigation = std::make_shared<ui::NavigationController>(drawer);
    navigation->SetNavigationBarHidden(true, false);
    ui.Show(navigation);
    ui.Advance(0.009);
    delegate->Take();
    delegate->offsets.clear();
    ui.ClearAnimations();
  }

  // Moves the centre without animation and forgets what that told the delegate.
  void Place(float offset) {
    drawer->ApplySlideOffset(offset);
    drawer->UpdateSideViewVisibility();
    delegate->Take();
    delegate->offsets.clear();
  }

  // Lets every animation under way end.
  void Settle() { ui.Advance(0.65); }

  double X() const { return drawer->SlidingPaneView()->Frame().X(); }

  uitest::UiHarness ui;
  std::shared_ptr<ui::ViewController> center = std::make_shared<ui::ViewController>();
  std::shared_ptr<ui::ViewController> left = std::make_shared<ui::ViewController>();
  std::shared_ptr<ui::ViewController> right = std::make_shared<ui::ViewController>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<SideDrawerController> drawer;
  std::shared_ptr<ui::NavigationController> navigation;
};

// The single-precision 0.3 s of every animated move, as the animation records it.
inline constexpr double kSlide = static_cast<double>(0.3f);

}  // namespace drawertest
