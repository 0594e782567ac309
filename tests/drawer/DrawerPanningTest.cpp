// Panning with touches through the window: the release thresholds, flicks, the elastic
// overshoot, questions at the centre line, and the tap on the covered centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "tests/drawer/DrawerFixture.h"

namespace drawertest {
namespace {

using Log = std::vector<std::string>;
using uydict::HiddenCenterTapMode;

class DrawerPanningTest : public DrawerFixture {
 protected:
  void ShowWithApplicationMargins() {
    Build();
    drawer->SetRightOpenMargin(35);
    drawer->SetLeftOpenMargin(1e-7f);
    Show();
  }

  // Moves the finger sideways in `steps` moves of 1/60 s each, leaving it down.
  void Move(ui::Point from, double dx, int steps) {
    ui.TouchDown(from);
    for (int i = 1; i <= steps; ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove(ui::Point{from.x + dx * i / steps, from.y});
    }
    end_ = ui::Point{from.x + dx, from.y};
  }
  // Lifts it; after a pause the release has no speed.
  void Lift(bool pause) {
    if (pause) ui.Advance(0.2);
    ui.TouchUp(end_);
  }
  void SlowDrag(ui::Point from, double dx) {
    Move(from, dx, 8);
    Lift(true);
  }
  void Flick(ui::Point from, double dx) {
    Move(from, dx, 3);
    Lift(false);
  }

  ui::Point end_;
};

TEST_F(DrawerPanningTest, SlowReleaseOpensFromTwoThirdsOfTheWay) {
  ShowWithApplicationMargins();
  struct Case {
    double fromX, dx, settled;
  };
  const Case cases[] = {
      {50, 213.4, 320}, {50, 213.3, 0}, {300, -190, -285}, {300, -189.9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Place(0);
    ui.ClearAnimations();
    SlowDrag({c.fromX, 300}, c.dx);
    Settle();
    EXPECT_EQ(X(), c.settled);
    if (c.settled != 0) {
      // The settling open asks nothing and tells nothing.
      EXPECT_EQ(ui.Animations().back().options, c.dx > 0 ? 0x20005u : 0x20001u);
      const Log heard = delegate->Take();
      EXPECT_TRUE(std::none_of(heard.begin(), heard.end(),
                               [](const std::string& s) { return s.ends_with("(true)"); }));
    }
    delegate->Take();
  }
}

TEST_F(DrawerPanningTest, SlowPanIntoTheLeftSideAsksAtTheCentreLine) {
  ShowWithApplicationMargins();
  SlowDrag({50, 300}, 250);
  Settle();
  // Once as the gesture begins, once as the centre crosses the line; told as it crosses.
  EXPECT_EQ(delegate->Take(),
            (Log{"ShouldOpenLeft(false)", "ShouldOpenLeft(false)", "LeftOpened(false)"}));
}

TEST_F(DrawerPanningTest, FlickFollowsItsDirection) {
  ShowWithApplicationMargins();
  struct Case {
    float from;
    double fromX, dx, settled;
  };
  const Case cases[] = {
      {200, 250, -60, 0},  // to the left with the centre still right of 0: back to the centre
      {0, 250, -60, -285},
      {0, 50, 60, 320},
      {-200, 60, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.dx);
    Place(c.from);
    Flick({c.fromX, 300}, c.dx);
    Settle();
    EXPECT_EQ(X(), c.settled);
  }
}

TEST_F(DrawerPanningTest, FlickOpenAsksAgain) {
  ShowWithApplicationMargins();
  Flick({250, 300}, -60);
  Settle();
  // The crossing is told at once; the flick's own open asks and tells again.
  EXPECT_EQ(delegate->Take(), (Log{"ShouldOpenRight(false)", "ShouldOpenRight(false)",
                                   "RightOpened(false)", "ShouldOpenRight(true)",
                                   "RightOpened(true)"}));
}

TEST_F(DrawerPanningTest, FlickKeepsItsSpeedWhenTheReleasePutsUpTheCover) {
  Show();
  drawer->SetHiddenCenterTapMode(HiddenCenterTapMode::TapCloses);
  Flick({250, 300}, -60);  // slow, -60 would return to the centre
  Settle();
  EXPECT_EQ(X(), -276);
}

TEST_F(DrawerPanningTest, OvershootPastTheOpenMarginIsDamped) {
  Show();
  struct Case {
    double dx;
    double x;
  };
  for (const Case& c : {Case{286, 276 + 8.3406}, Case{277, 276 + 2.8854}, Case{-286, -284.3406}}) {
    SCOPED_TRACE(c.dx);
    Place(0);
    Move({c.dx > 0 ? 10.0 : 310.0, 300}, c.dx, 8);
    EXPECT_NEAR(X(), c.x, 1e-3);
    Lift(true);
    Settle();
    EXPECT_EQ(X(), c.dx > 0 ? 276 : -276);
  }

  drawer->SetElasticOvershoot(false);
  Place(0);
  Move({10, 300}, 300, 8);
  EXPECT_EQ(X(), 276);
  Lift(true);
}

TEST_F(DrawerPanningTest, RefusedOpenAtTheCentreLineClosesTheSideBeingLeft) {
  ShowWithApplicationMargins();
  Place(-285);
  delegate->refuse = {"ShouldOpenLeft"};
  Move({10, 300}, 390, 3);  // -155, -25, then across the line to 105
  Lift(true);
  Settle();
  EXPECT_EQ(X(), 0);
  // The close puts up new recognizers, so the rest of that touch moves nothing.
  EXPECT_EQ(delegate->Take(),
            (Log{"ShouldCloseRight(false)", "ShouldOpenLeft(false)", "ShouldCloseRight(false)",
                 "RightClosed(false)", "CenterShown(false)"}));
}

TEST_F(DrawerPanningTest, RefusedOpenOfTheRightAtTheCentreLineClosesTheLeft) {
  ShowWithApplicationMargins();
  Place(320);
  delegate->refuse = {"ShouldOpenRight"};
  Move({310, 300}, -450, 3);  // 170, 20, then across the line to -130
  Lift(true);
  Settle();
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(delegate->Take(),
            (Log{"ShouldCloseLeft(false)", "ShouldOpenRight(false)", "ShouldCloseLeft(false)",
                 "LeftClosed(false)", "CenterShown(false)"}));
}

TEST_F(DrawerPanningTest, RefusedCloseAtTheCentreLineStopsTheStep) {
  Show();
  Place(100);
  delegate->refuse = {"ShouldCloseLeft"};
  Move({150, 300}, -200, 2);  // 0, then -100: both steps cross or reach the line
  EXPECT_EQ(X(), 100);
  Lift(true);
}

TEST_F(DrawerPanningTest, DisabledPanningIgnoresTheFingerButStillBegins) {
  Show();
  drawer->SetPanEnabled(false);
  delegate->logPans = true;
  SlowDrag({50, 300}, 200);
  Settle();
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(delegate->Take(), (Log{"ShouldOpenLeft(false)"}));
}

TEST_F(DrawerPanningTest, PanTargetsDecideWhichRecognizersTheDrawerMakes) {
  Show();
  const auto& made = drawer->View()->GestureRecognizers();
  EXPECT_EQ(made.size(), 1u);
  drawer->SetPanTargets(uydict::PanTargets::None);
  EXPECT_EQ(made.size(), 0u);
  drawer->SetPanTargets(uydict::PanTargets::NavigationBars);
  EXPECT_EQ(made.size(), 0u);  // the bar is hidden

  drawer->SetPanTargets(uydict::PanTargets::CustomPanViewOnly);
  EXPECT_EQ(made.size(), 0u);
  const auto custom = ui::View::Create(ui::Rect(0, 0, 50, 50));
  drawer->SetCustomPanView(custom);
  EXPECT_EQ(made.size(), 1u);  // on the drawer's own view, not on the custom one
  EXPECT_TRUE(custom->GestureRecognizers().empty());

  navigation->SetNavigationBarHidden(false, false);
  drawer->SetPanTargets(uydict::PanTargets::SlidingView);
  EXPECT_EQ(made.size(), 2u);  // the sliding view and the drawer's navigation bar
}

TEST_F(DrawerPanningTest, TapOnTheCoveredCentreFollowsTheTapMode) {
  struct Case {
    int mode;
    bool closes;
    bool bounces;
  };
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, true, true}};
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Place(0);
    drawer->SetHiddenCenterTapMode(static_cast<HiddenCenterTapMode>(c.mode));
    drawer->OpenLeft(false);
    ui.Pump();
    ui.ClearAnimations();
    const auto& inContainer = drawer->SlidingPaneView()->Subviews();
    const bool covered = std::any_of(inContainer.begin(), inContainer.end(), [](const auto& v) {
      return std::dynamic_pointer_cast<ui::Button>(v) != nullptr;
    });
    EXPECT_EQ(covered, c.closes);
    // The button's recognizer lives on the drawer's own view too.
    EXPECT_EQ(drawer->View()->GestureRecognizers().size(), c.closes ? 2u : 1u);

    ui.Tap({300, 300});
    if (!c.closes) {
      EXPECT_TRUE(ui.Animations().empty());
      EXPECT_EQ(X(), 276);
      continue;
    }
    ASSERT_FALSE(ui.Animations().empty());
    EXPECT_EQ(ui.Animations()[0].duration, kSlide);
    EXPECT_EQ(ui.Animations()[0].options, c.bounces ? 0x10001u : 1u);
    EXPECT_EQ(X(), c.bounces ? 320 : 0);
    Settle();
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(drawer->SlidingPaneView()->Subviews().size(), 1u);  // only the centre's view
    EXPECT_EQ(drawer->View()->GestureRecognizers().size(), 1u);
  }
}

}  // namespace
}  // namespace drawertest
