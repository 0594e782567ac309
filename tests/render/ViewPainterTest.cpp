// The tree walk: backgrounds, corners, borders, clipping, hidden and translucent views, shadows
// and animations, checked at the pixels where they matter.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Path.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "tests/render/PaintFixture.h"
#include "tests/ui/MarkingView.h"

namespace rendertest {
namespace {

using ViewPainterTest = PaintFixture;

// The marking view counts its draws and, as "*word" and "***word" show, gains one asterisk in its
// label per draw; a hundred screen paints must draw it once, and only a frame change or an
// explicit invalidation may draw it again.
TEST_F(ViewPainterTest, DrawRunsOncePerDisplayNotOnEveryPaint) {
  const auto marking = uitest::MarkingView::Make(ui::Rect(0, 100, 320, 50), u"word");
  const auto caret = Add(*ui_.Window(), ui::Rect(10, 300, 2, 20), ui::Color::Rgba(0, 0, 0));
  ui_.Window()->AddSubview(marking);
  ui_.Window()->MakeKeyAndVisible();
  // Frames of a blinking caret: the screen changes every time, the marked view does not.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Toggling the caret makes every frame differ from the last, so each PaintScreen really
      // repaints the screen around the unchanged marked view.
      caret->SetHidden(!caret->Hidden());
      render::Renderer::PaintScreen(1);
    }
  };
  frames(100);
  EXPECT_EQ(marking->draws, 1);
  EXPECT_EQ(marking->label->Text(), u"*word");
  // Growing the height from 50 to 60 invalidates the content, which must cost exactly one more
  // draw over the next ten frames.
  marking->SetFrame(ui::Rect(0, 100, 320, 60));
  frames(10);
  EXPECT_EQ(marking->draws, 2);
  // Invalidation without any change of frame must also give exactly one draw, not one per frame.
  marking->SetNeedsDisplay();
  frames(10);
  EXPECT_EQ(marking->draws, 3);
  EXPECT_EQ(marking->label->Text(), u"***word");
}

// The red frame spans x 10 to 40 and y 20 to 60; each probe lies 0.2 points inside or outside an
// edge, so the fill may neither spill over nor fall short by a fraction of a point at any scale.
TEST_F(ViewPainterTest, BackgroundFillsExactlyTheFrameAtEveryScale) {
  auto root = Root();
  Add(*root, ui::Rect(10, 20, 30, 40), ui::Color::Rgba(1, 0, 0));
  for (const double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    const render::Bitmap bitmap = Paint(*root, scale);
    // The bitmap is the root's 100 points times the scale: 100, 200 and 300 pixels wide.
    EXPECT_EQ(bitmap.PixelWidth(), static_cast<int>(100 * scale));
    for (const ui::Point inside : {ui::Point{10.2, 20.2}, ui::Point{39.8, 59.8}, ui::Point{25, 40}}) {
      EXPECT_TRUE(At(bitmap, inside.x, inside.y).Near(kRed)) << inside.x << "," << inside.y;
    }
    for (const ui::Point outside : {ui::Point{9.8, 30}, ui::Point{40.2, 30}, ui::Point{20, 19.8},
                                    ui::Point{20, 60.2}}) {
      EXPECT_TRUE(At(bitmap, outside.x, outside.y).Near(kWhite)) << outside.x << "," << outside.y;
    }
  }
}

TEST_F(ViewPainterTest, BoundsOriginMovesTheSubviewsNotTheView) {
  auto root = Root();
  auto scroller = Add(*root, ui::Rect(10, 10, 80, 80), ui::Color::Rgba(0, 0, 1));
  Add(*scroller, ui::Rect(0, 0, 20, 20), ui::Color::Rgba(1, 0, 0));
  // With the bounds origin at x 10, the child at 0 in the scroller lands at 10 + 0 - 10 = 0 in the
  // root, covering x 0 to 20, while the blue scroller itself stays at 10 to 90.
  scroller->SetBounds(ui::Rect(10, 0, 80, 80));  // scrolled 10 to the right: the content moves left
  for (const bool clips : {false, true}) {
    SCOPED_TRACE(clips);
    scroller->SetClipsToBounds(clips);
    const render::Bitmap bitmap = Paint(*root);
    EXPECT_TRUE(At(bitmap, 15, 15).Near(kRed));
    EXPECT_TRUE(At(bitmap, 25, 15).Near(kBlue));
    // At x 5 the child lies left of the scroller, so it shows only while the scroller does not
    // clip.
    EXPECT_TRUE(At(bitmap, 5, 15).Near(clips ? kWhite : kRed));
  }
}

// The rounded view covers x 10 to 50; its child, at 30 in the parent, covers x 40 to 70 and y 20
// to 40 in the root, crossing the 4-point border that runs from x 46 to 50.
TEST_F(ViewPainterTest, CornersBordersAndClipping) {
  auto root = Root();
  auto rounded = Add(*root, ui::Rect(10, 10, 40, 40), ui::Color::Rgba(1, 0, 0));
  rounded->Layer().SetCornerRadius(10);
  rounded->Layer().SetBorderWidth(4);
  rounded->Layer().SetBorderColor(ui::Color::Rgba(0, 0, 1));
  // A child that reaches out of its parent, over the border.
  auto child = Add(*rounded, ui::Rect(30, 10, 30, 20), ui::Color::Rgba(0, 1, 0));

  for (const bool clips : {false, true}) {
    SCOPED_TRACE(clips);
    rounded->SetClipsToBounds(clips);
    const render::Bitmap bitmap = Paint(*root);
    EXPECT_TRUE(At(bitmap, 10.5, 10.5).Near(kWhite));    // cut off by the corner radius
    EXPECT_TRUE(At(bitmap, 30, 11).Near(kBlue));          // the border, inside the bounds
    EXPECT_TRUE(At(bitmap, 30, 20).Near(kRed));           // the background inside it
    // The border at x 48 must stay blue whether or not the view clips, because it is painted over
    // the subviews.
    EXPECT_TRUE(At(bitmap, 48, 30).Near(kBlue));          // the border lies above the child
    EXPECT_TRUE(At(bitmap, 43, 30).Near({0, 1, 0, 1}));   // the child inside the parent
    // At x 65 the child is outside its parent, so clipping decides whether it is painted.
    EXPECT_TRUE(At(bitmap, 65, 30).Near(clips ? kWhite : Rgba{0, 1, 0, 1}));
  }
}

// The outer view has no background, so the point at 30,30 is painted only by its red subview;
// hiding it or giving it zero alpha must remove that subview too.
TEST_F(ViewPainterTest, HiddenAndTransparentViewsPaintNothingOfTheirTree) {
  struct Case {
    bool hidden;
    double alpha;
    Rgba expected;
  };
  // Half alpha blends red over the white root: 0.5 * (1, 0, 0) + 0.5 * (1, 1, 1) gives (1, 0.5,
  // 0.5).
  const std::vector<Case> cases = {
      {false, 1, kRed},
      {true, 1, kWhite},
      {false, 0, kWhite},
      {false, 0.5, {1, 0.5, 0.5, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hidden << " " << c.alpha);
    auto root = Root();
    auto view = Add(*root, ui::Rect(10, 10, 80, 80), std::nullopt);
    Add(*view, ui::Rect(10, 10, 20, 20), ui::Color::Rgba(1, 0, 0));  // only the subview paints
    view->SetHidden(c.hidden);
    view->SetAlpha(c.alpha);
    EXPECT_TRUE(At(Paint(*root), 30, 30).Near(c.expected, 0.03)) << At(Paint(*root), 30, 30);
  }
}

TEST_F(ViewPainterTest, ShadowsFollowTheLayerRules) {
  struct Case {
    std::string name;
    std::optional<ui::Path> path;
    bool masksToBounds;
    float opacity;
    bool shadow;
  };
  const ui::Rect frame(20, 20, 40, 40);
  // A rectangular path casts a shadow, an empty one casts none, no path takes the shape from the
  // red content, and masking to bounds or zero opacity suppresses it.
  const std::vector<Case> cases = {
      {"path", ui::Path::Rectangle(ui::Rect(0, 0, 40, 40)), false, 0.8F, true},
      {"empty path", ui::Path::Empty(), false, 0.8F, false},
      {"no path: from the content", std::nullopt, false, 0.8F, true},
      {"masks to bounds", ui::Path::Rectangle(ui::Rect(0, 0, 40, 40)), true, 0.8F, false},
      {"no opacity", ui::Path::Rectangle(ui::Rect(0, 0, 40, 40)), false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = Root();
    auto view = Add(*root, frame, ui::Color::Rgba(1, 0, 0));
    auto& layer = view->Layer();
    layer.SetShadowPath(c.path);
    layer.SetMasksToBounds(c.masksToBounds);
    layer.SetShadowOpacity(c.opacity);
    layer.SetShadowRadius(2);
    layer.SetShadowOffset({0, 4});
    const render::Bitmap bitmap = Paint(*root);
    // The probe at y 63 lies 3 below the bottom edge, within the offset of 4 plus the blur radius
    // of 2.
    const Rgba below = At(bitmap, 40, frame.MaxY() + 3);  // under the bottom edge
    if (c.shadow) {
      EXPECT_LT(below.Luminance(), 0.8) << below;
      // Equal red and green tell a grey shadow apart from a tint of the red view.
      EXPECT_NEAR(below.r, below.g, 0.01) << "a black shadow, not the view's colour";
    } else {
      EXPECT_TRUE(below.Near(kWhite)) << below;
    }
    EXPECT_TRUE(At(bitmap, 40, frame.MinY() - 3).Near(kWhite)) << "offset downwards only";
    EXPECT_TRUE(At(bitmap, 40, 40).Near(kRed)) << "the shadow lies beneath the view";
  }
}

// The view spans x 20 to 80, but only its subview paints, at x 20 to 40; the probes at y 43 lie 3
// below the bottom under the painted and the empty part.
TEST_F(ViewPainterTest, ShadowWithoutPathTakesTheShapeOfWhatIsPainted) {
  auto root = Root();
  auto view = Add(*root, ui::Rect(20, 20, 60, 20), std::nullopt);  // no background of its own
  Add(*view, ui::Rect(0, 0, 20, 20), ui::Color::Rgba(1, 0, 0));     // only its left third paints
  view->Layer().SetShadowOpacity(1);
  view->Layer().SetShadowRadius(1);
  view->Layer().SetShadowOffset({0, 5});
  const render::Bitmap bitmap = Paint(*root);
  EXPECT_LT(At(bitmap, 30, 43).Luminance(), 0.5);       // under the painted subview
  EXPECT_TRUE(At(bitmap, 70, 43).Near(kWhite));          // under the empty part
}

// A linear curve puts the left edge at 25 after a quarter second; ease-in and ease-in-out start
// slowly and stay below 20, ease-out runs ahead to between 30 and 60.
TEST_F(ViewPainterTest, AnimationsArePaintedAtTheValueTheyReachedOnTheClock) {
  struct Case {
    ui::AnimationOptions curve;
    double minX;  // where the left edge is a quarter of the way in
    double maxX;
  };
  // From x = 0 to x = 100 in 1 s; a quarter of a second in.
  const std::vector<Case> cases = {
      {ui::AnimationOption::CurveLinear, 24.5, 25.5},
      {ui::AnimationOption::CurveEaseIn, 1, 20},
      {ui::AnimationOption::CurveEaseOut, 30, 60},
      {ui::AnimationOption::CurveEaseInOut, 1, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curve);
    auto root = Root(200, 40);
    auto view = Add(*root, ui::Rect(0, 10, 20, 20), ui::Color::Rgba(1, 0, 0));
    ui::ViewAnimation::Animate(1, 0, c.curve, [&] {
      view->SetFrame(ui::Rect(100, 10, 20, 20));
      view->SetBackgroundColor(ui::Color::Rgba(0, 0, 1));
    }, {});
    // The painter samples the animation at the fixture's clock, so the picture reflects this
    // advance and not the model values.
    ui_.Advance(0.25);
    const render::Bitmap bitmap = Paint(*root);
    const auto ink = InkBounds(bitmap, root->Bounds(), kWhite);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->X(), c.minX);
    EXPECT_LE(ink->X(), c.maxX);
    EXPECT_EQ(view->Frame().X(), 100) << "the model value is the end value at once";
    const Rgba colour = At(bitmap, ink->MidX(), 20);
    EXPECT_GT(colour.r, colour.b) << "a quarter of the way from red to blue";
    EXPECT_GT(colour.b, 0) << colour;

    // By 1.25 seconds the animation has ended: the view sits blue at x 100 to 120 and its start
    // position is white again.
    ui_.Advance(1);
    const render::Bitmap done = Paint(*root);
    EXPECT_TRUE(At(done, 110, 20).Near(kBlue));
    EXPECT_TRUE(At(done, 10, 20).Near(kWhite));
  }
}

// Half way through a linear fade from 1 to 0 the alpha is 0.5, so the red view blends with white
// to (1, 0.5, 0.5).
TEST_F(ViewPainterTest, AlphaAnimationFadesTheWholeTree) {
  auto root = Root();
  auto view = Add(*root, ui::Rect(10, 10, 80, 80), ui::Color::Rgba(1, 0, 0));
  ui::ViewAnimation::Animate(1, 0, ui::AnimationOption::CurveLinear, [&] { view->SetAlpha(0); }, {});
  ui_.Advance(0.5);
  EXPECT_TRUE(At(Paint(*root), 50, 50).Near({1, 0.5, 0.5, 1}, 0.03));
}

}  // namespace
}  // namespace rendertest
