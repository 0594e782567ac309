// The drawer's arithmetic with the application's numbers (a 320-point screen, right margin 35,
// left margin 1e-7) and the defaults (44): open offsets, open and closed tests, the one-sided
// limit, the elastic overshoot, the release rules and the rotation shift.

#include "drawer/DrawerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace uydict {
namespace {

using Release = DrawerGeometry::Release;

// Mirrors the application's settings: with the left side open 1e-7 points of the centre stay
// visible, with the right side open 35 do.
DrawerGeometry Application() {
  DrawerGeometry g;
  g.width = 320;
  g.leftOpenMargin = 1e-7f;
  g.rightOpenMargin = 35;
  g.hasLeft = true;
  g.hasRight = true;
  return g;
}

// Leaves both margins at their default, which the offsets below show to be 44, since 276 = 320 -
// 44.
DrawerGeometry Defaults() {
  DrawerGeometry g;
  g.width = 320;
  g.hasLeft = true;
  g.hasRight = true;
  return g;
}

TEST(DrawerGeometryTest, OpenOffsetsNarrowToSinglePrecision) {
  const DrawerGeometry app = Application();
  // 320 - 35 = 285, negative because opening the right side slides the centre to the left.
  EXPECT_EQ(app.RightOpenOffset(), -285.0f);
  // 320 - 1e-7 is not representable next to 320 in single precision: the entry side covers all.
  EXPECT_EQ(app.LeftOpenOffset(), 320.0f);
  EXPECT_EQ(Defaults().LeftOpenOffset(), 276.0f);
  EXPECT_EQ(Defaults().RightOpenOffset(), -276.0f);
}

TEST(DrawerGeometryTest, OpenAndClosedTestsAreNotComplements) {
  struct Case {
    const char* what;
    DrawerGeometry g;
    float offset;
    bool leftClosed, leftOpen, rightClosed, rightOpen;
  };
  DrawerGeometry mixed = Defaults();  // left margin 44, right margin 35
  mixed.rightOpenMargin = 35;
  DrawerGeometry none;
  none.width = 320;
  const Case cases[] = {
      {"right open at its margin", Application(), -285, true, false, false, true},
      {"left fully open: neither open nor closed", Application(), 320, false, false, true, false},
      {"centred", Application(), 0, true, false, true, false},
      {"left uncovered less than the right margin", mixed, 30, false, false, true, false},
      {"left uncovered by the right margin", mixed, 35, false, true, true, false},
      {"no sides are always closed, never open", none, 100, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pane is 320 wide, so its left edge is the offset and its right edge the offset plus 320;
    // at -285 the right edge sits at 35, exactly the right margin.
    const double minX = static_cast<double>(c.offset);
    const double maxX = minX + 320;
    EXPECT_EQ(c.g.IsLeftClosed(minX), c.leftClosed);
    EXPECT_EQ(c.g.IsLeftOpen(minX), c.leftOpen);
    EXPECT_EQ(c.g.IsRightClosed(maxX), c.rightClosed);
    EXPECT_EQ(c.g.IsRightOpen(maxX), c.rightOpen);
  }
}

TEST(DrawerGeometryTest, ClampOffsetLimitsOnlyOneSidedDrawers) {
  DrawerGeometry left = Defaults();
  left.hasRight = false;
  left.maxOpenMargin = 100;
  // With only a left side and at most 100 points of centre visible, the offset can't fall below
  // 320 - 100 = 220, so 0 is raised to 220 while 250 passes unchanged.
  EXPECT_EQ(left.ClampOffset(0), 220.0f);
  EXPECT_EQ(left.ClampOffset(250), 250.0f);

  DrawerGeometry right = Defaults();
  right.hasLeft = false;
  right.maxOpenMargin = 100;
  // Mirrored for a right-only drawer: the offset is kept at or below -220.
  EXPECT_EQ(right.ClampOffset(0), -220.0f);
  EXPECT_EQ(right.ClampOffset(-250), -250.0f);

  DrawerGeometry both = Defaults();
  both.maxOpenMargin = 100;
  // With both sides present the limit does not apply.
  EXPECT_EQ(both.ClampOffset(0), 0.0f);
  left.maxOpenMargin = 0;
  // A maximum margin of 0 turns the limit off even for a one-sided drawer.
  EXPECT_EQ(left.ClampOffset(0), 0.0f);
}

TEST(DrawerGeometryTest, PanOffsetFollowsTheFingerAndDampsTheOvershoot) {
  struct Case {
    const char* what;
    double translation;
    float start;
    bool elastic;
    float expected;
  };
  // Inside the margins the result is start plus translation, 20 + 100 = 120. Past 276 the
  // overshoot dx becomes 2·dx / ln(dx + 1): 10 past gives 20 / ln 11 ≈ 8.3406, and 1 past gives 2
  // / ln 2 ≈ 2.8854.
  const Case cases[] = {
      {"within the margins the finger rules", 100, 20, true, 120},
      {"10 past the left margin", 286, 0, true, 276 + 8.3406f},
      {"1 past the left margin", 277, 0, true, 276 + 2.8854f},
      {"10 past the right margin", -286, 0, true, -276 - 8.3406f},
      {"without elasticity the left margin stops it", 400, 0, false, 276},
      {"without elasticity the right margin stops it", -400, 0, false, -276},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Defaults().PanOffset(c.translation, c.start, c.elastic), c.expected, 1e-3);
  }
  // Small overshoots run ahead of the finger, large ones lag behind (ln(dx + 1) = 2 near 6.39).
  EXPECT_GT(DrawerGeometry::ElasticOvershoot(6), 6.0f);
  // 12 / ln 7 ≈ 6.17 exceeds 6, while 14 / ln 8 ≈ 6.73 falls short of 7.
  EXPECT_LT(DrawerGeometry::ElasticOvershoot(7), 7.0f);
}

TEST(DrawerGeometryTest, PanOffsetKeepsToTheSidesThatExist) {
  DrawerGeometry rightOnly = Defaults();
  rightOnly.hasLeft = false;
  // A right-only drawer has no left side to uncover, so a rightward pan from 0 stays at 0, while a
  // leftward one follows the finger.
  EXPECT_EQ(rightOnly.PanOffset(100, 0, true), 0.0f);
  EXPECT_EQ(rightOnly.PanOffset(-100, 0, true), -100.0f);
  DrawerGeometry leftOnly = Defaults();
  leftOnly.hasRight = false;
  // Likewise a left-only drawer keeps a leftward pan at 0.
  EXPECT_EQ(leftOnly.PanOffset(-100, 0, true), 0.0f);
}

TEST(DrawerGeometryTest, OvershootTooSmallForTheLogarithmStaysFinite) {
  // ln(1e-8 + 1) rounds to 0: 2 dx / ln would be infinite.
  EXPECT_EQ(DrawerGeometry::ElasticOvershoot(1e-8f), 1e-8f);
  // Margins as wide as the drawer put both open offsets at 0, so any pan overshoots from 0.
  DrawerGeometry g;
  g.width = 44;
  g.hasLeft = true;
  g.hasRight = true;
  // Tiny and large translations in both directions must come out finite and on the finger's side
  // of 0.
  for (const double t : {1e-8, -1e-8, 1e-3, 50.0}) {
    SCOPED_TRACE(t);
    const float x = g.PanOffset(t, 0, true);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(std::signbit(x), std::signbit(t));
  }
}

TEST(DrawerGeometryTest, SlowReleaseOpensFromTwoThirdsOfTheOpenOffset) {
  struct Case {
    float offset;
    Release expected;
  };
  // Two thirds of the left open offset 320 is 640/3 ≈ 213.3333; 213.33334f and 213.33333f are the
  // neighbouring floats on either side of it. On the right, two thirds of -285 is -190, which
  // still opens, while -189.99998f, the next float toward zero, shows the centre.
  const Case cases[] = {
      {213.33334f, Release::OpenLeft},   {213.33333f, Release::ShowCenter},
      {320.0f, Release::OpenLeft},       {0.0f, Release::ShowCenter},
      {-190.0f, Release::OpenRight},     {-189.99998f, Release::ShowCenter},
      {-285.0f, Release::OpenRight},
  };
  const DrawerGeometry app = Application();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(app.SlowRelease(c.offset), c.expected);
  }
}

TEST(DrawerGeometryTest, FastReleaseFollowsTheDirectionOfTheFlick) {
  struct Case {
    float offset, velocity;
    Release expected;
  };
  // A flick opens a side only when the centre already leans that way and the flick moves the same
  // way: -10 moving left opens the right, 10 moving left returns to the centre, and 0 counts as
  // neither side. 300 moving left at -500 also returns to the centre.
  const Case cases[] = {
      {-10, -600, Release::OpenRight}, {10, -600, Release::ShowCenter},
      {0, -600, Release::ShowCenter},  {10, 600, Release::OpenLeft},
      {-10, 600, Release::ShowCenter}, {300, -500, Release::ShowCenter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " at " << c.velocity);
    EXPECT_EQ(DrawerGeometry::FastRelease(c.offset, c.velocity), c.expected);
  }
  EXPECT_TRUE(DrawerGeometry::IsFastRelease(500));
  EXPECT_TRUE(DrawerGeometry::IsFastRelease(-500));
  // The fast threshold is 500 in either direction and includes 500 itself; the float just below
  // 500 counts as slow.
  EXPECT_FALSE(DrawerGeometry::IsFastRelease(std::nextafter(500.0f, 0.0f)));
}

TEST(DrawerGeometryTest, RotationShiftsTheOffsetOrGrowsTheMargins) {
  // The offset moves outward by the width change, 276 + (480 - 320) = 436, so on either side the
  // visible strip of centre keeps its 44 points; 0 stays 0, and going back from 480 to 320
  // subtracts the same 160.
  EXPECT_EQ(DrawerGeometry::ShiftOffsetForWidth(276, 480, 320), 436.0f);
  EXPECT_EQ(DrawerGeometry::ShiftOffsetForWidth(-276, 480, 320), -436.0f);
  EXPECT_EQ(DrawerGeometry::ShiftOffsetForWidth(0, 480, 320), 0.0f);
  EXPECT_EQ(DrawerGeometry::ShiftOffsetForWidth(436, 320, 480), 276.0f);
  // GrowForWidth adds the width change to the margin instead: 44 + 160 = 204, and 0 grows to 160.
  EXPECT_EQ(DrawerGeometry::GrowForWidth(44, 480, 320), 204.0f);
  EXPECT_EQ(DrawerGeometry::GrowForWidth(0, 480, 320), 160.0f);
}

}  // namespace
}  // namespace uydict
