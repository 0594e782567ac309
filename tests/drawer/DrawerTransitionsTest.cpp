// Opening, closing, bouncing and toggling on command: what the delegate hears and in which order,
// the animations' durations and option bits, and when the completion runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

using Log = std::vector<std::string>;

class DrawerTransitionsTest : public DrawerFixture {
 protected:
  // The returned completion holds `count` by reference, so the counter must outlive every run of
  // it; each test keeps its int alive until its last Settle.
  SideDrawerController::Completion Counter(int& count) {
    return [&count](SideDrawerController&) { ++count; };
  }
};

TEST_F(DrawerTransitionsTest, OpeningLeftWhileRightIsOpenClosesItFirst) {
  Show();
  // -276 is the right side open at its margin: the 320-point width less the 44-point default
  // margin.
  Place(-276);
  int completions = 0;
  EXPECT_TRUE(drawer->OpenLeft(true, 0, true, Counter(completions)));
  // The left side is asked first, and only then is the right side asked to close.
  EXPECT_EQ(delegate->Take(), (Log{"ShouldOpenLeft(true)", "ShouldCloseRight(true)"}));
  ASSERT_EQ(ui.Animations().size(), 2u);
  EXPECT_EQ(ui.Animations()[0].duration, kSlide);
  EXPECT_EQ(ui.Animations()[0].options, 1u);
  EXPECT_EQ(ui.Animations()[1].options, 5u);
  // Checked before Settle: the sliding view stands at the open position at once, while the
  // completions and the later notices wait for the animations.
  EXPECT_EQ(X(), 276);

  Settle();
  // Once from the close of the right side, once from the open of the left.
  EXPECT_EQ(completions, 2);
  // The right side's close is heard in full, centre shown included, before the left side's open.
  EXPECT_EQ(delegate->Take(), (Log{"RightClosed(true)", "CenterShown(true)", "LeftOpened(true)"}));
  EXPECT_FALSE(left->View()->Hidden());
  EXPECT_TRUE(right->View()->Hidden());
}

TEST_F(DrawerTransitionsTest, RefusedCloseOfTheOtherSideStopsTheOpen) {
  Show();
  Place(-276);
  delegate->refuse = {"ShouldCloseRight"};
  int completions = 0;
  // A refused close of the other side makes OpenLeft return false even though the left side itself
  // agreed.
  EXPECT_FALSE(drawer->OpenLeft(true, Counter(completions)));
  EXPECT_EQ(delegate->Take(), (Log{"ShouldOpenLeft(true)", "ShouldCloseRight(true)"}));
  Settle();
  // After Settle nothing has moved, nothing was animated, no completion ran and no further notice
  // came.
  EXPECT_EQ(X(), -276);
  EXPECT_TRUE(left->View()->Hidden());
  EXPECT_TRUE(ui.Animations().empty());
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(delegate->log.empty());
}

TEST_F(DrawerTransitionsTest, RefusedOpenMovesNothing) {
  Show();
  delegate->refuse = {"ShouldOpenLeft"};
  EXPECT_FALSE(drawer->OpenLeft());
  Settle();
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(ui.Animations().empty());
  // Nothing of the refusal is remembered.
  delegate->refuse.clear();
  EXPECT_TRUE(drawer->OpenLeft());
  Settle();
  EXPECT_EQ(X(), 276);
}

TEST_F(DrawerTransitionsTest, UnanimatedCloseStillCompletesThroughTheRunLoop) {
  struct Case {
    const char* side;
    float from;
    bool left;
    Log heard;
  };
  const Case cases[] = {
      {"left", 276, true, {"ShouldCloseLeft(false)", "LeftClosed(false)", "CenterShown(false)"}},
      {"right", -276, false,
       {"ShouldCloseRight(false)", "RightClosed(false)", "CenterShown(false)"}},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Place(c.from);
    // Clearing first makes the count below cover only this close, not what came before it in the
    // test.
    ui.ClearAnimations();
    const auto& side = c.left ? left : right;
    bool sideShownToCompletion = false;
    // Runs once the close completes and records whether the side's view was still visible at that
    // moment, which the check below compares per side.
    const auto completion = [&](SideDrawerController&) {
      sideShownToCompletion = !side->View()->Hidden();
    };
    if (c.left) {
      drawer->CloseLeft(false, completion);
    } else {
      drawer->CloseRight(false, completion);
    }
    ASSERT_EQ(ui.Animations().size(), 1u);
    EXPECT_EQ(ui.Animations()[0].duration, 0);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(delegate->log.size(), 1u);  // the notices wait for the run loop
    // Runs the pending run-loop work, which delivers the closed and centre-shown notices and the
    // completion.
    ui.Pump();
    EXPECT_EQ(delegate->Take(), c.heard);
    // The left side's completion comes after its view is hidden, the right side's before.
    EXPECT_EQ(sideShownToCompletion, !c.left);
    EXPECT_TRUE(side->View()->Hidden());
  }
}

TEST_F(DrawerTransitionsTest, BouncingOpenThrowsTheCentreAsideFirst) {
  struct Case {
    const char* side;
    bool left;
    double out, open;
    Log heard;
  };
  // Each side is first thrown to the full 320-point width, beyond its open position of 276 or
  // -276, and then comes back to it.
  const Case cases[] = {
      {"left", true, 320, 276, {"ShouldOpenLeft(true)", "LeftOpened(true)"}},
      {"right", false, -320, -276, {"ShouldOpenRight(true)", "RightOpened(true)"}},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Place(0);
    ui.ClearAnimations();
    int bounced = 0;
    int completions = 0;
    if (c.left) {
      drawer->OpenLeftWithBounce(Counter(bounced), Counter(completions));
    } else {
      drawer->OpenRightWithBounce(Counter(bounced), Counter(completions));
    }
    EXPECT_EQ(X(), c.out);
    ASSERT_EQ(ui.Animations().size(), 1u);
    EXPECT_EQ(ui.Animations()[0].options, 0x10001u);
    EXPECT_EQ(ui.Animations()[0].duration, kSlide);
    // These two advances bracket the end of the first stage; only at that end does the bounce
    // callback run and the return to the open position start.
    ui.Advance(0.3);
    EXPECT_EQ(bounced, 0);  // the single-precision 0.3 s is a little longer
    ui.Advance(0.001);
    EXPECT_EQ(bounced, 1);
    EXPECT_EQ(X(), c.open);
    ASSERT_EQ(ui.Animations().size(), 2u);
    EXPECT_EQ(ui.Animations()[1].options, 5u);
    EXPECT_EQ(completions, 0);
    // The return stage takes another 0.3 s and the completion waits for it; opening tells the
    // delegate of no bounce, unlike closing below.
    ui.Advance(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(delegate->Take(), c.heard);
  }
}

TEST_F(DrawerTransitionsTest, BouncingCloseTellsOfTheBounceBetweenItsStages) {
  struct Case {
    const char* side;
    bool left;
    float from;
    double out;
    Log heard;
  };
  // Closing also goes out to the full width first and then back to 0, and the bounce is heard
  // between the asking and the closed notice.
  const Case cases[] = {
      {"left", true, 276, 320,
       {"ShouldCloseLeft(true)", "SideBounced(left)", "LeftClosed(true)", "CenterShown(true)"}},
      {"right", false, -276, -320,
       {"ShouldCloseRight(true)", "SideBounced(right)", "RightClosed(true)",
        "CenterShown(true)"}},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Place(c.from);
    ui.ClearAnimations();
    int bounced = 0;
    int completions = 0;
    if (c.left) {
      drawer->CloseLeftWithBounce(Counter(bounced), Counter(completions));
    } else {
      drawer->CloseRightWithBounce(Counter(bounced), Counter(completions));
    }
    EXPECT_EQ(X(), c.out);
    // 0.301 s passes each single-precision 0.3 s stage: the first brings the centre to 0 and
    // starts the second, and the second ends the close.
    ui.Advance(0.301);
    EXPECT_EQ(bounced, 1);
    EXPECT_EQ(X(), 0);
    ASSERT_EQ(ui.Animations().size(), 2u);
    EXPECT_EQ(ui.Animations()[0].options, 0x10001u);
    EXPECT_EQ(ui.Animations()[1].options, 0x20001u);
    ui.Advance(0.301);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(delegate->Take(), c.heard);
  }
}

TEST_F(DrawerTransitionsTest, NothingToDoSucceedsWithoutCallbacksOrCompletion) {
  drawer = std::make_shared<SideDrawerController>(center);
  drawer->SetRightController(right);
  drawer->SetDelegate(delegate);
  Show();
  int completions = 0;
  EXPECT_TRUE(drawer->OpenLeft(true, Counter(completions)));  // no left side
  EXPECT_TRUE(drawer->CloseRight(true, Counter(completions)));  // closed already
  EXPECT_TRUE(drawer->CloseLeftWithBounce(Counter(completions), Counter(completions)));
  // Opening the right side without animation, then clearing its notices and animations, leaves a
  // clean slate for the two calls that find it open.
  drawer->OpenRight(false);
  Settle();
  delegate->Take();
  ui.ClearAnimations();
  EXPECT_TRUE(drawer->OpenRight(true, Counter(completions)));  // at its open position
  EXPECT_TRUE(drawer->OpenRightWithBounce(Counter(completions), Counter(completions)));
  Settle();
  // Neither kind of callback ran for any of the five calls, and nothing was heard or animated.
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(delegate->log.empty());
  EXPECT_TRUE(ui.Animations().empty());
}

TEST_F(DrawerTransitionsTest, ShowCenterClosesTheSideWhoseViewIsShown) {
  Show();
  int completions = 0;
  drawer->ShowCenter(true, Counter(completions));
  EXPECT_EQ(completions, 1);  // both side views hidden: at once
  EXPECT_TRUE(ui.Animations().empty());

  Place(30);  // partly open: neither open nor closed, but its view is shown
  drawer->ShowCenter(true, Counter(completions));
  // The animated close keeps the completion waiting until the animation ends.
  EXPECT_EQ(completions, 1);
  Settle();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(X(), 0);
  // A partly open left side goes through the full close: asked, closed, centre shown.
  EXPECT_EQ(delegate->Take(), (Log{"ShouldCloseLeft(true)", "LeftClosed(true)", "CenterShown(true)"}));
}

TEST_F(DrawerTransitionsTest, TogglesDifferWhereTheRightSideIsNeitherOpenNorClosed) {
  struct Case {
    const char* what;
    float from;
    double afterToggle, afterToggleByOpenState;
  };
  // From -300 the right side is uncovered beyond its open position of -276, so it counts as
  // neither open nor closed: ToggleRight closes it to 0, while ToggleRightByOpenState opens it to
  // -276.
  const Case cases[] = {
      {"closed", 0, -276, -276},
      {"open at its margin", -276, 0, 0},
      {"uncovered past the left margin", -300, 0, -276},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.from);
    drawer->ToggleRight();
    Settle();
    EXPECT_EQ(X(), c.afterToggle);
    Place(c.from);
    drawer->ToggleRightByOpenState();
    Settle();
    EXPECT_EQ(X(), c.afterToggleByOpenState);
  }
}

TEST_F(DrawerTransitionsTest, PushOverTheCentreSlidesASnapshotOut) {
  const auto root = std::make_shared<ui::ViewController>();
  center = std::make_shared<ui::NavigationController>(root);
  Show();
  std::vector<const ui::View*> painted;
  // The painter records each view it is asked to draw and returns a 640 by 1136 pixel image at
  // scale 2, that is 320 by 568 points, the drawer's size.
  const auto previous = ui::ViewSnapshot::SetPainter(
      [&](ui::View& view, bool opaque, double scale) -> std::shared_ptr<ui::Image> {
        EXPECT_TRUE(opaque);
        EXPECT_GT(scale, 0);
        painted.push_back(&view);
        return ui::Image::FromPixels(640, 1136, 2, {});
      });
  drawer->OpenRight(false);
  Settle();
  ui.ClearAnimations();

  const auto pushed = std::make_shared<ui::ViewController>();
  drawer->PushOverCenterFromRight(pushed);
  // The previous painter is put back right after the push, so only the push's snapshot goes
  // through this one.
  ui::ViewSnapshot::SetPainter(previous);

  // Only the drawer's view is painted, and only once.
  EXPECT_EQ(painted, (std::vector<const ui::View*>{drawer->View().get()}));
  const auto& siblings = navigation->View()->Subviews();
  const auto picture = std::dynamic_pointer_cast<ui::ImageView>(siblings.back());
  ASSERT_NE(picture, nullptr);
  // The picture sits one width to the left, the drawer's view is back at 0, and the recorded slide
  // below starts that view from x 320.
  EXPECT_EQ(picture->Frame(), ui::Rect(-320, 0, 320, 568));
  EXPECT_EQ(drawer->View()->Frame(), ui::Rect(0, 0, 320, 568));
  EXPECT_EQ(std::static_pointer_cast<ui::NavigationController>(center)->TopViewController(),
            pushed);
  EXPECT_EQ(X(), 0);  // the right side closes meanwhile
  const auto& slide = ui.Animations().back();
  EXPECT_EQ(slide.duration, 0.3);
  const auto* moved = slide.Find(drawer->View().get(), ui::AnimatedProperty::Frame);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(std::get<ui::Rect>(moved->from).X(), 320);
  Settle();
  // Once the slide ends, the picture is taken out of the view tree.
  EXPECT_EQ(picture->Superview(), nullptr);
}

TEST_F(DrawerTransitionsTest, PushOverACentreThatIsNoNavigationControllerDoesNothing) {
  Show();
  drawer->OpenRight(false);
  Settle();
  ui.ClearAnimations();
  const std::size_t siblings = navigation->View()->Subviews().size();
  drawer->PushOverCenterFromRight(std::make_shared<ui::ViewController>());
  EXPECT_EQ(navigation->View()->Subviews().size(), siblings);
  EXPECT_EQ(drawer->View()->Frame(), ui::Rect(0, 0, 320, 568));
  // The right side stays open at -276 and nothing animates: the push is dropped entirely.
  EXPECT_EQ(X(), -276);
  EXPECT_TRUE(ui.Animations().empty());
}

}  // namespace
}  // namespace drawertest
