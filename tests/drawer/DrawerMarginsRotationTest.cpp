// Open margins changed while a side stands open, rotation in both reflow modes, the shadow, and
// the navigation hosting mode in which the navigation controller's view slides.

#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

using uydict::RotationAdjustment;

class DrawerMarginsRotationTest : public DrawerFixture {
 protected:
  // The rotation callbacks in the toolkit's order around a change of width.
  void Rotate(double width) {
    drawer->ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft);
    drawer->WillRotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft, 0.4);
    // The new width reaches the navigation view, which hosts the drawer, after the will-rotate
    // call and before the will-animate call.
    navigation->View()->SetFrame(ui::Rect(0, 0, width, 568));
    drawer->WillAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft, 0.4);
    drawer->DidRotateFromInterfaceOrientation(ui::InterfaceOrientation::Portrait);
  }
};

TEST_F(DrawerMarginsRotationTest, MarginChangeMovesASideStandingOpenAtIt) {
  Show();
  struct Case {
    const char* what;
    float from;
    bool left;
    float margin;
    bool animates;
    double to;
  };
  // With margin 44 the open left side sits at 320 - 44 = 276; a margin of 60 moves it to 320 - 60
  // = 260, and the right side to -260. A closed pane or an unchanged margin stays where it is and
  // animates nothing.
  const Case cases[] = {
      {"left open", 276, true, 60, true, 260},
      {"right open", -276, false, 60, true, -260},
      {"left closed", 0, true, 60, false, 0},
      {"left open, same margin", 276, true, 44, false, 276},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both margins go back to 44 before each case, because the previous case changed one of them.
    drawer->SetLeftOpenMargin(44);
    drawer->SetRightOpenMargin(44);
    Place(c.from);
    // Cleared so that the count below sees only the animation started by the margin change.
    ui.ClearAnimations();
    bool completed = false;
    const auto done = [&](bool finished) { completed = finished; };
    if (c.left) {
      drawer->SetLeftOpenMargin(c.margin, done);
    } else {
      drawer->SetRightOpenMargin(c.margin, done);
    }
    EXPECT_EQ(c.left ? drawer->LeftOpenMargin() : drawer->RightOpenMargin(), c.margin);
    EXPECT_EQ(X(), c.to);
    ASSERT_EQ(ui.Animations().size(), c.animates ? 1u : 0u);
    if (c.animates) {
      const auto& moved = ui.Animations()[0];
      EXPECT_EQ(moved.duration, kSlide);
      const auto* frame = moved.Find(drawer->SlidingPaneView().get(), ui::AnimatedProperty::Frame);
      ASSERT_NE(frame, nullptr);
      // The slide starts from the old offset.
      EXPECT_EQ(std::get<ui::Rect>(frame->from).X(), c.from);
    }
    Settle();
    // The completion reports finished only when a slide ran; with no animation the flag stays
    // false.
    EXPECT_EQ(completed, c.animates);
  }
}

TEST_F(DrawerMarginsRotationTest, RotationKeepsTheVisibleCentreOrGrowsTheMargins) {
  struct Case {
    const char* what;
    RotationAdjustment adjustment;
    float from;
    double to;
    float margins;
  };
  // Shifting moves a side open at 276 by the 160 points the width grew, to 436, and keeps the
  // margins at 44. Growing keeps the offset and adds 160 to each margin, 44 + 160 = 204.
  const Case cases[] = {
      {"left, shift", RotationAdjustment::ShiftOffset, 276, 436, 44},
      {"right, shift", RotationAdjustment::ShiftOffset, -276, -436, 44},
      {"centred, shift", RotationAdjustment::ShiftOffset, 0, 0, 44},
      {"left, grow", RotationAdjustment::GrowMargins, 276, 276, 204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New controllers and a dropped drawer before each Show, so no case inherits the previous
    // case's offset or margins.
    center = std::make_shared<ui::ViewController>();
    left = std::make_shared<ui::ViewController>();
    right = std::make_shared<ui::ViewController>();
    drawer.reset();
    Show();
    drawer->SetRotationAdjustment(c.adjustment);
    Place(c.from);
    Rotate(480);
    EXPECT_EQ(drawer->HostBounds().Width(), 480);
    EXPECT_EQ(X(), c.to);
    EXPECT_EQ(drawer->LeftOpenMargin(), c.margins);
    EXPECT_EQ(drawer->RightOpenMargin(), c.margins);
    // The shadow came off for the rotation and went back on.
    EXPECT_EQ(drawer->SlidingPaneView()->Layer().ShadowRadius(), 5);
  }
  // The maximum margin grew from 0 to 160: with both sides that is only reported.
  EXPECT_EQ(drawer->MaxOpenMargin(), 160.0f);
  // The harness is kept across the loop, so this count covers all four rotations.
  EXPECT_EQ(ui.Services().ConsoleLines().size(), 1u);
}

TEST_F(DrawerMarginsRotationTest, GrowingMaximumMarginLimitsAOneSidedDrawer) {
  drawer = std::make_shared<SideDrawerController>(center, left);
  drawer->SetRotationAdjustment(RotationAdjustment::GrowMargins);
  Show();
  Rotate(480);
  // At width 480 a maximum margin of 160 keeps the offset at or above 480 - 160 = 320, so the
  // closed pane is pushed out to 320.
  EXPECT_EQ(drawer->MaxOpenMargin(), 160.0f);
  EXPECT_EQ(X(), 320);  // at most 160 points of the centre stay visible
}

TEST_F(DrawerMarginsRotationTest, ResizeWithoutRotationKeepsTheOffset) {
  Show();
  Place(276);
  // The frame changes without any rotation callback.
  navigation->View()->SetFrame(ui::Rect(0, 0, 480, 568));
  // The drawer hears its bounds change: the offset is told again, the shadow follows the size.
  EXPECT_EQ(delegate->offsets, (std::vector<float>{276}));
  EXPECT_EQ(drawer->SlidingPaneView()->Layer().ShadowPath(),
            ui::Path::Rectangle(ui::Rect(0, 0, 480, 568)));
  drawer->ReflowAfterRotation();  // no width was saved: nothing to do
  EXPECT_EQ(X(), 276);
}

TEST_F(DrawerMarginsRotationTest, ShadowIsAppliedAndRestored) {
  Show();
  ui::Layer& layer = drawer->SlidingPaneView()->Layer();
  layer.SetShadowRadius(2);
  layer.SetShadowOpacity(0.25f);
  layer.SetShadowColor(std::nullopt);
  layer.SetShadowOffset(ui::Size{1, 3});

  // ApplyPaneShadow overwrites every value set above; RestorePaneShadow then brings back exactly
  // those values.
  drawer->ApplyPaneShadow();
  EXPECT_EQ(layer.ShadowRadius(), 5);
  EXPECT_EQ(layer.ShadowOpacity(), 0.5f);
  EXPECT_EQ(layer.ShadowColor(), ui::Color::Black());
  EXPECT_EQ(layer.ShadowOffset(), (ui::Size{0, 0}));
  EXPECT_EQ(layer.ShadowPath(), ui::Path::Rectangle(drawer->SlidingPaneView()->Bounds()));
  EXPECT_FALSE(layer.MasksToBounds());

  drawer->RestorePaneShadow();
  EXPECT_EQ(layer.ShadowRadius(), 2);
  EXPECT_EQ(layer.ShadowOpacity(), 0.25f);
  EXPECT_EQ(layer.ShadowColor(), std::nullopt);
  EXPECT_EQ(layer.ShadowOffset(), (ui::Size{1, 3}));
  // No shadow path was set before ApplyPaneShadow, so the restored path is empty.
  EXPECT_EQ(layer.ShadowPath(), ui::Path::Empty());
}

TEST_F(DrawerMarginsRotationTest, DelegateThatDrawsTheShadowIsLeftAlone) {
  delegate->drawsShadow = true;
  Show();
  ui::Layer& layer = drawer->SlidingPaneView()->Layer();
  layer.SetShadowRadius(7);
  // With the delegate drawing the shadow, applying writes nothing: the radius stays 7 and the
  // opacity 0.
  drawer->ApplyPaneShadow();
  EXPECT_EQ(layer.ShadowRadius(), 7);
  EXPECT_EQ(layer.ShadowOpacity(), 0.0f);
  layer.SetShadowRadius(1);
  // After restore the radius reads 7 again rather than the 1 written in between.
  drawer->RestorePaneShadow();
  EXPECT_EQ(layer.ShadowRadius(), 7);
}

TEST_F(DrawerMarginsRotationTest, HostNavigationModeSlidesTheNavigationView) {
  Build();
  drawer->SetNavigationHosting(uydict::NavigationHosting::SlideHostNavigation);
  navigation = std::make_shared<ui::NavigationController>(drawer);
  ui.Show(navigation);
  // Waits out the layout pass that runs again 9 ms after appearance, before the frames are
  // checked.
  ui.Advance(0.009);

  const auto window = ui.Window();
  EXPECT_EQ(drawer->SlidingPaneView(), navigation->View());
  EXPECT_EQ(left->View()->Superview(), window);
  EXPECT_EQ(drawer->StatusBarAllowance(), 20.0f);  // the window is a view of a derived class
  // 568 - 44 - 20 = 504 is left for the centre. The side panes start below the 20-point status bar
  // allowance and take the remaining 568 - 20 = 548.
  EXPECT_EQ(drawer->CenterPaneBounds(), ui::Rect(0, 0, 320, 568 - 44 - 20));
  EXPECT_EQ(drawer->SidePaneBounds(), ui::Rect(0, 20, 320, 548));
  drawer->OpenLeft(false);
  ui.Pump();
  // In this mode the navigation controller's own view is what moves to the left open offset of
  // 276.
  EXPECT_EQ(navigation->View()->Frame().X(), 276);
}

}  // namespace
}  // namespace drawertest
