/*
 * Checks the lifecycle callbacks that probe controllers write to a shared log: lazy view loading,
 * layout loading by name, containment, appearance, modal presentation, memory warnings and
 * rotation. Each test drains the log with Take() before the step it checks, so earlier entries do
 * not leak into the expected list. Callbacks named Will… arrive during the call that causes them,
 * and those named Did… arrive only once the harness pumps the run loop or advances its clock,
 * unless a view joins or leaves an already shown parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/ui/Probe.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using uitest::CallLog;
using uitest::MakeProbe;
using Strings = std::vector<std::string>;

using ViewControllerTest = uitest::ProbeTest;

// Calling View() twice gives one LoadView/ViewDidLoad pair, so the second call reuses the loaded
// view. Before the first call, IsViewLoaded() is false and nothing is logged.
TEST_F(ViewControllerTest, LoadsItsViewOnceOnFirstAccess) {
  const auto controller = MakeProbe("c", log);
  EXPECT_FALSE(controller->IsViewLoaded());
  EXPECT_TRUE(log->empty());
  const auto view = controller->View();
  EXPECT_EQ(controller->View(), view);
  EXPECT_EQ(Take(), (Strings{"c.LoadView", "c.ViewDidLoad"}));
  EXPECT_EQ(view->Controller(), controller);
  EXPECT_EQ(view->Frame(), ui::Rect(0, 20, 320, 548));  // the screen below the status bar
}

// Builds a 10 x 10 view for every name it is asked for, and keeps the names.
class SquareLoader : public ui::LayoutLoader {
 public:
  // Records the requested name before installing the view, so a test can check which layout name
  // the controller passed on.
  bool LoadView(ui::ViewController& owner, std::u16string_view name) override {
    asked.emplace_back(name);
    owner.SetView(ui::View::Create(ui::Rect(0, 0, 10, 10)));
    return true;
  }
  std::vector<std::u16string> asked;
};

TEST_F(ViewControllerTest, ANamedLayoutComesFromTheLayoutLoader) {
  const auto controller = std::make_shared<ui::ViewController>(u"Search");
  // With no loader installed, a controller built from a layout name throws on its first View()
  // call instead of creating an empty view.
  EXPECT_THROW(controller->View(), std::runtime_error);  // none installed

  const auto loader = std::make_shared<SquareLoader>();
  ui::LayoutLoader::Install(loader);
  EXPECT_EQ(controller->View()->Frame(), ui::Rect(0, 0, 10, 10));
  EXPECT_EQ(loader->asked, std::vector<std::u16string>{u"Search"});
}

// A plain TEST with no harness fixture, so a loader can be installed outside any harness scope and
// compared against each harness's own empty scope.
TEST(LayoutLoaderScopeTest, ALoaderInstalledInOneTestScopeIsGoneInTheNext) {
  const auto outer = std::make_shared<SquareLoader>();
  // Install returns the loader it replaced, which is put back at the end so later tests start from
  // the same global state.
  const auto before = ui::LayoutLoader::Install(outer);
  {
    uitest::UiHarness first;
    EXPECT_EQ(ui::LayoutLoader::Installed(), nullptr);  // the outer one is not seen inside
    // This loader is dropped when the first harness scope ends: afterwards Installed() reports the
    // outer loader again.
    ui::LayoutLoader::Install(std::make_shared<SquareLoader>());
  }
  EXPECT_EQ(ui::LayoutLoader::Installed(), outer);
  {
    uitest::UiHarness second;
    EXPECT_EQ(ui::LayoutLoader::Installed(), nullptr);
    EXPECT_THROW(std::make_shared<ui::ViewController>(u"Search")->View(), std::runtime_error);
  }
  ui::LayoutLoader::Install(before);
}

// The outside child is contained by the root, but its view never joins the tree, so it gets no
// appearance callbacks and stays Disappeared.
TEST_F(ViewControllerTest, TheRootAppearsWhenTheWindowIsShownWithItsContainedChildren) {
  const auto root = MakeProbe("root", log);
  const auto inside = MakeProbe("inside", log);
  const auto outside = MakeProbe("outside", log);  // a child whose view is not in the tree
  root->AddChildViewController(inside);
  root->AddChildViewController(outside);
  root->View()->AddSubview(inside->View());
  // Loading outside's view now lets the Take() below drain its load entries, so the later expected
  // lists hold appearance entries only.
  outside->View();
  Take();

  ui.Window()->SetRootViewController(root);
  ui.Window()->MakeKeyAndVisible();
  // MakeKeyAndVisible delivers WillAppear right away, parent before child, and the matching
  // DidAppear calls wait for Pump().
  EXPECT_EQ(Take(), (Strings{"root.WillAppear", "inside.WillAppear"}));
  ui.Pump();
  EXPECT_EQ(Take(), (Strings{"root.DidAppear", "inside.DidAppear"}));
  EXPECT_EQ(root->AppearanceState(), ui::ViewController::Appearance::Appeared);
  EXPECT_EQ(outside->AppearanceState(), ui::ViewController::Appearance::Disappeared);
}

TEST_F(ViewControllerTest, AChildViewJoiningOrLeavingAShownParentAppearsOrDisappears) {
  const auto root = MakeProbe("root", log);
  ui.Show(root);
  const auto child = MakeProbe("child", log);
  root->AddChildViewController(child);
  child->View();
  Take();

  // Unlike showing a window, adding a contained child's view to an already shown parent gives
  // WillAppear and DidAppear together, without pumping.
  root->View()->AddSubview(child->View());
  EXPECT_EQ(Take(), (Strings{"child.WillAppear", "child.DidAppear"}));
  child->View()->RemoveFromSuperview();
  EXPECT_EQ(Take(), (Strings{"child.WillDisappear", "child.DidDisappear"}));

  // Without containment the view's controller hears nothing.
  const auto loose = MakeProbe("loose", log);
  root->View()->AddSubview(loose->View());
  // Only the load entries appear, because loose was never added with AddChildViewController.
  EXPECT_EQ(Take(), (Strings{"loose.LoadView", "loose.ViewDidLoad"}));
}

TEST_F(ViewControllerTest, ContainmentTellsTheChildAndKeepsAWeakParent) {
  auto parent = MakeProbe("parent", log);
  const auto child = MakeProbe("child", log);
  parent->AddChildViewController(child);
  EXPECT_EQ(child->ParentViewController(), parent);
  child->RemoveFromParentViewController();
  // AddChildViewController at the top logged nothing, so the log holds only the two entries from
  // the removal, WillMove before DidMove with no parent.
  EXPECT_EQ(Take(), (Strings{"child.WillMove", "child.DidMove(null)"}));
  EXPECT_EQ(child->ParentViewController(), nullptr);
  EXPECT_TRUE(parent->ChildViewControllers().empty());

  parent->AddChildViewController(child);
  // Releasing the last owner of the parent clears the child's parent link, so the child does not
  // keep its parent alive.
  parent.reset();
  EXPECT_EQ(child->ParentViewController(), nullptr);
}

TEST_F(ViewControllerTest, PresentationRunsTheCallbacksAroundTheTransition) {
  const auto root = MakeProbe("root", log);
  ui.Show(root);
  const auto modal = MakeProbe("modal", log);
  bool presented = false;
  Take();

  root->PresentViewController(modal, true, [&] { presented = true; });
  EXPECT_EQ(Take(), (Strings{"modal.LoadView", "modal.ViewDidLoad", "root.WillDisappear",
                             "modal.WillAppear"}));
  EXPECT_EQ(root->PresentedViewController(), modal);
  EXPECT_EQ(modal->PresentingViewController(), root);
  // 0.39 s is too early and a further 0.02 s is enough, so the animated presentation ends between
  // 0.39 s and 0.41 s after it starts.
  ui.Advance(0.39);
  EXPECT_FALSE(presented);
  ui.Advance(0.02);
  EXPECT_TRUE(presented);
  EXPECT_EQ(Take(), (Strings{"root.DidDisappear", "modal.DidAppear"}));
  // Once the presentation ends, the presenter's view leaves the window and the presented view
  // fills the window bounds.
  EXPECT_EQ(root->View()->Window(), nullptr);
  EXPECT_EQ(modal->View()->Frame(), ui.Window()->Bounds());

  // Dismissed unanimated, the completion still waits for the run loop.
  bool dismissed = false;
  modal->DismissViewController(false, [&] { dismissed = true; });
  EXPECT_EQ(Take(), (Strings{"modal.WillDisappear", "root.WillAppear"}));
  EXPECT_FALSE(dismissed);
  ui.Pump();
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(Take(), (Strings{"modal.DidDisappear", "root.DidAppear"}));
  EXPECT_EQ(root->PresentedViewController(), nullptr);
  EXPECT_EQ(root->View()->Window(), ui.Window().get());
  EXPECT_EQ(modal->View()->Window(), nullptr);
}

TEST_F(ViewControllerTest, PresentationReachesThePresentedControllersChildren) {
  const auto root = MakeProbe("root", log);
  ui.Show(root);
  const auto modal = MakeProbe("modal", log);
  const auto inner = MakeProbe("inner", log);
  modal->AddChildViewController(inner);
  modal->View()->AddSubview(inner->View());
  Take();

  // Unanimated, with one Pump: the children of the presented controller hear each callback right
  // after their parent.
  root->PresentViewController(modal, false, nullptr);
  ui.Pump();
  EXPECT_EQ(Take(), (Strings{"root.WillDisappear", "modal.WillAppear", "inner.WillAppear",
                             "root.DidDisappear", "modal.DidAppear", "inner.DidAppear"}));
  // A second presentation while one stands does nothing.
  root->PresentViewController(MakeProbe("other", log), false, nullptr);
  ui.Pump();
  // The second presentation was ignored, and the first presented controller remains.
  EXPECT_EQ(root->PresentedViewController(), modal);
}

TEST_F(ViewControllerTest, EveryLiveControllerHearsTheMemoryWarning) {
  const auto shown = MakeProbe("shown", log);
  ui.Show(shown);
  const auto idle = MakeProbe("idle", log);
  Take();
  ui.App().ReceiveMemoryWarning();
  // A controller that has never been shown also hears the warning; the expected order matches the
  // order of creation.
  EXPECT_EQ(Take(), (Strings{"shown.MemoryWarning", "idle.MemoryWarning"}));
}

TEST_F(ViewControllerTest, RotationCallbacksComeInThePhonesOrderAndReachVisibleChildren) {
  const auto root = MakeProbe("root", log);
  const auto child = MakeProbe("child", log);
  root->AddChildViewController(child);
  root->View()->AddSubview(child->View());
  ui.Show(root);
  Take();

  // RotateTo returns true only after the root's ShouldAutorotate agrees; the root is asked and its
  // visible child is not.
  ASSERT_TRUE(ui.App().RotateTo(ui::InterfaceOrientation::LandscapeLeft));
  // WillAnimateRotation runs inside the animation, with the root view at its new width.
  EXPECT_EQ(Take(), (Strings{"root.ShouldAutorotate", "root.WillRotate", "child.WillRotate",
                             "root.WillAnimateRotation 568", "child.WillAnimateRotation 568"}));
  // The 0.41 s advance carries the clock past the rotation animation, which delivers the Did
  // callbacks and updates both the status bar and the controller orientation.
  ui.Advance(0.41);
  EXPECT_EQ(Take(), (Strings{"root.DidRotate", "child.DidRotate"}));
  EXPECT_EQ(ui.App().StatusBarOrientation(), ui::InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(root->InterfaceOrientation(), ui::InterfaceOrientation::LandscapeLeft);

  // The probe's rotates field sets the answer to ShouldAutorotate; a refusal makes RotateTo return
  // false and stops the sequence after the question.
  root->rotates = false;
  EXPECT_FALSE(ui.App().RotateTo(ui::InterfaceOrientation::Portrait));
  EXPECT_EQ(Take(), (Strings{"root.ShouldAutorotate"}));
}

}  // namespace

namespace {

// A dismissal that starts while the presentation is still animating must leave the presenter's
// view in the window once both transitions are over.
TEST_F(ViewControllerTest, DismissDuringThePresentationLeavesThePresenterOnScreen) {
  const auto root = MakeProbe("root", log);
  ui.Show(root);
  const auto modal = MakeProbe("modal", log);
  root->PresentViewController(modal, true, nullptr);
  // 0.1 s is well inside the presentation, which takes about 0.4 s in the test above.
  ui.Advance(0.1);
  modal->DismissViewController(true, nullptr);
  // One second covers the rest of the presentation and the whole animated dismissal.
  ui.Advance(1);
  EXPECT_EQ(root->PresentedViewController(), nullptr);
  EXPECT_EQ(root->AppearanceState(), ui::ViewController::Appearance::Appeared);
  EXPECT_EQ(root->View()->Window(), ui.Window().get());
  EXPECT_EQ(modal->View()->Window(), nullptr);
}

}  // namespace

namespace {

// A controller that takes its view out of the tree when it hears that the view will go.
class RemovesItsViewOnDisappear : public ui::ViewController {
 public:
  // Removes its own view while the outer RemoveFromSuperview call is still running, so the test
  // exercises a nested removal.
  void ViewWillDisappear(bool) override { View()->RemoveFromSuperview(); }
};

// Removing a view whose callbacks already removed it must not take a sibling with it.
TEST_F(ViewControllerTest, ARemovalInsideTheDisappearCallbackKeepsTheSiblings) {
  const auto root = MakeProbe("root", log);
  ui.Show(root);
  const auto child = std::make_shared<RemovesItsViewOnDisappear>();
  root->AddChildViewController(child);
  root->View()->AddSubview(child->View());
  const auto sibling = ui::View::Create(ui::Rect(0, 0, 10, 10));
  root->View()->AddSubview(sibling);
  const auto before = root->View()->Subviews().size();

  child->View()->RemoveFromSuperview();
  EXPECT_EQ(child->View()->Superview(), nullptr);
  // Exactly one subview went away, and the sibling added last is still the frontmost.
  ASSERT_EQ(root->View()->Subviews().size(), before - 1);
  EXPECT_EQ(root->View()->Subviews().back(), sibling);
}

}  // namespace
