// The scroll view: dragging with the rubber band, the order of the notices at lift, deceleration
// and spring-back on the frame ticker (also of content shorter than the view), an offset set in
// code during a drag, the axis rule among nested recognizers, the indicators and the mouse wheel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/FrameTicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "tests/ui/ScrollFixture.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::ScrollView;
using ui::Size;

// Writes what it hears to a shared log, the offsets with it.
class LoggingDelegate : public ui::ScrollViewDelegate {
 public:
  explicit LoggingDelegate(std::vector<std::string>& log) : log_(log) {}
  void Scrolled(ScrollView&) override { log_.push_back("delegate:Scrolled"); }
  void DraggingStarted(ScrollView&) override { log_.push_back("delegate:DraggingStarted"); }
  void DraggingEnded(ScrollView&, bool) override { log_.push_back("delegate:DraggingEnded"); }

 private:
  std::vector<std::string>& log_;
};

class ScrollViewTest : public uitest::ScrollFixture {
 protected:
  std::shared_ptr<ScrollView> AddScrollView(const Rect& frame, const Size& content,
                                            const std::shared_ptr<ui::View>& parent = nullptr) {
    auto view = ui::View::Create<ScrollView>(frame);
    view->SetContentSize(content);
    (parent ? parent : root)->AddSubview(view);
    return view;
  }
  // Every offset the view reports, and whether one was reported unchanged.
  void Watch(ScrollView& view) {
    view.Scrolled().Add([this](ScrollView& v) {
      if (!offsets.empty() && offsets.back() == v.ContentOffset()) ++repeats;
      offsets.push_back(v.ContentOffset());
    });
  }
  std::vector<Point> offsets;
  int repeats = 0;
};

TEST_F(ScrollViewTest, ProverbPanelPullIsJudgedAtLiftAndSpringsBack) {
  struct Case {
    double pull;
    bool pulled;
  };
  for (const Case c : {Case{50, true}, Case{49.5, false}}) {
    SCOPED_TRACE(c.pull);
    // The panel's content is one point taller than its frame, so it can always be pulled.
    auto panel = AddScrollView(Rect(0, 100, 320, 101), Size{320, 102});
    offsets.clear();
    Watch(*panel);
    bool pulled = false;
    std::vector<std::string> log;
    panel->Scrolled().Add([&](ScrollView& v) {
      pulled = v.ContentOffset().y <= -static_cast<int>(v.Frame().Height() / 2);
    });
    panel->DraggingEnded().Add([&](ScrollView& v, bool willDecelerate) {
      log.push_back(std::string("ended at ") + std::to_string(v.ContentOffset().y) +
                    (pulled ? " pulled" : " not pulled") + (willDecelerate ? " moving" : ""));
    });
    const double travel = ScrollView::RubberBandTravel(c.pull, 101) + 1e-6;
    ui.TouchDown({160, 120});
    ui.Advance(1.0 / 60);
    ui.TouchMove({160, 130});  // the pan begins here, without moving the content
    ui.Advance(1.0 / 60);
    ui.TouchMove({160, 130 + travel});
    ui.Advance(0.2);
    const double atLift = panel->ContentOffset().y;
    EXPECT_NEAR(atLift, -c.pull, 1e-5);
    ui.TouchUp({160, 130 + travel});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::string("ended at ") + std::to_string(atLift) +
                          (c.pulled ? " pulled" : " not pulled") + " moving");
    const std::size_t beforeSpring = offsets.size();
    ui.Advance(1.5);
    EXPECT_EQ(panel->ContentOffset(), Point{});
    EXPECT_GT(offsets.size(), beforeSpring + 5) << "the spring back reports its way";
    for (std::size_t i = beforeSpring + 1; i < offsets.size(); ++i) {
      EXPECT_GE(offsets[i].y, offsets[i - 1].y) << "a critically damped spring does not swing";
    }
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(ui::FrameTicker::ListenerCount(), 0u);
    panel->RemoveFromSuperview();
  }
}

TEST_F(ScrollViewTest, DelegateHearsEachNoticeBeforeTheEvent) {
  std::vector<std::string> log;
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 2000});
  view->SetDelegate(std::make_shared<LoggingDelegate>(log));
  view->Scrolled().Add([&](ScrollView&) { log.push_back("event:Scrolled"); });
  view->DraggingStarted().Add([&](ScrollView&) { log.push_back("event:DraggingStarted"); });
  view->DraggingEnded().Add([&](ScrollView&, bool) { log.push_back("event:DraggingEnded"); });
  SlowDrag({160, 300}, 0, -100, 1);
  const std::vector<std::string> expected{
      "delegate:DraggingStarted", "event:DraggingStarted", "delegate:Scrolled", "event:Scrolled",
      "delegate:DraggingEnded",   "event:DraggingEnded"};
  EXPECT_EQ(log, expected);
  // Code moves report Scrolled too, and an unchanged offset reports nothing.
  log.clear();
  view->SetContentOffset(view->ContentOffset());
  EXPECT_TRUE(log.empty());
  view->SetContentOffset(Point{0, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"delegate:Scrolled", "event:Scrolled"}));
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAndFlickDeceleratesToRest) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 5000});
  Watch(*view);
  SlowDrag({160, 400}, 0, -210, 7);
  // The first 10 points of the finger's travel begin the pan; the content follows the rest.
  EXPECT_DOUBLE_EQ(view->ContentOffset().y, 200);
  EXPECT_FALSE(view->Decelerating());

  Flick({160, 400}, 0, -150);
  const double atLift = view->ContentOffset().y;
  EXPECT_TRUE(view->Decelerating());
  ui.Advance(0.1);
  EXPECT_GT(view->ContentOffset().y, atLift);
  ui.Advance(5);
  EXPECT_FALSE(view->Decelerating());
  EXPECT_EQ(view->VerticalScrollIndicator()->Alpha(), 0) << "faded once at rest";
  const double rest = view->ContentOffset().y;
  EXPECT_GT(rest, atLift + 100);
  EXPECT_LE(rest, view->MaximumContentOffset().y);
  ui.Advance(1);
  EXPECT_EQ(view->ContentOffset().y, rest);
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(ui::FrameTicker::ListenerCount(), 0u);

  // A flick towards the near end overshoots and comes back to rest exactly at the end.
  view->SetContentOffset(Point{0, view->MaximumContentOffset().y - 50});
  Flick({160, 400}, 0, -150);
  ui.Advance(5);
  EXPECT_EQ(view->ContentOffset().y, view->MaximumContentOffset().y);

  // A finger that comes down on moving content stops it there.
  view->SetContentOffset(Point{});
  Flick({160, 100}, 0, 150);  // towards the start: a spring from past the top
  Flick({160, 400}, 0, -150);
  ui.Advance(0.05);
  ui.TouchDown({160, 300});
  const double held = view->ContentOffset().y;
  ui.Advance(0.5);
  EXPECT_EQ(view->ContentOffset().y, held);
  ui.TouchUp({160, 300});
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewComesBackToItsTopAfterAnyDrag) {
  // A short list, as a table with few rows: it bounces, and rests with its top at the view's.
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 200});
  view->SetAlwaysBounceVertical(true);
  Watch(*view);
  struct Case {
    const char* name;
    bool flick;
    double dy;
  };
  const Case cases[] = {{"a slow drag up", false, -150}, {"a flick up", true, -150},
                        {"a slow drag down", false, 150}, {"a flick down", true, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.flick) {
      Flick({160, 250}, 0, c.dy);
    } else {
      SlowDrag({160, 250}, 0, c.dy);
    }
    const double atLift = view->ContentOffset().y;
    EXPECT_EQ(atLift > 0, c.dy < 0) << "the content followed the finger past its edge";
    const std::size_t lifted = offsets.size();
    ui.Advance(2);
    EXPECT_EQ(view->ContentOffset(), Point{});
    EXPECT_FALSE(view->Decelerating());
    for (std::size_t i = lifted; i < offsets.size(); ++i) {
      EXPECT_LE(std::abs(offsets[i].y), std::abs(atLift)) << "straight back, never further out";
      EXPECT_GE(offsets[i].y * atLift, 0) << "never past the edge it springs back to";
    }
  }
  // Held by a finger on its way back and let go without a drag, it goes on back.
  SlowDrag({160, 250}, 0, 150);
  ui.Advance(0.05);
  ui.TouchDown({160, 250});
  ui.Advance(0.3);
  ASSERT_LT(view->ContentOffset().y, 0);
  ui.TouchUp({160, 250});
  ui.Advance(2);
  EXPECT_EQ(view->ContentOffset(), Point{});
  EXPECT_EQ(ui::FrameTicker::ListenerCount(), 0u);
}

TEST_F(ScrollViewTest, AnOffsetSetInCodeDuringADragIsWhereTheDragGoesOnFrom) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 5000});
  ui.TouchDown({160, 400});
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 390});  // the pan begins
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 340});
  ASSERT_TRUE(view->Dragging());
  EXPECT_EQ(view->ContentOffset().y, 50);
  view->SetContentOffset(Point{0, 500});
  EXPECT_TRUE(view->Dragging()) << "the finger still holds the content";
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 290});
  EXPECT_EQ(view->ContentOffset().y, 550);
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 390});
  EXPECT_EQ(view->ContentOffset().y, 450);
  ui.Advance(0.2);
  ui.TouchUp({160, 390});
  ui.Advance(1);
  EXPECT_EQ(view->ContentOffset().y, 450);
}

// Content that shrank: at rest the offset comes back inside at once; a drag goes on from the new
// end (the finger's travel past it that only the shrinking made is dropped, a pull is kept); a
// deceleration is not stopped and comes to rest at the new end.
TEST_F(ScrollViewTest, ContentThatShrankTakesTheOffsetInsideAndAMotionGoesOn) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 5000});
  view->SetContentOffset(Point{0, 4000});
  view->SetContentSize(Size{320, 1000});
  view->KeepOffsetInside();
  EXPECT_EQ(view->ContentOffset(), Point(0, 600));

  view->SetContentSize(Size{320, 5000});
  view->SetContentOffset(Point{0, 3950});
  ui.TouchDown({160, 400});
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 390});  // the pan begins
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 340});
  ASSERT_EQ(view->ContentOffset().y, 4000);
  view->SetContentSize(Size{320, 1000});
  view->KeepOffsetInside();
  EXPECT_TRUE(view->Dragging());
  EXPECT_EQ(view->ContentOffset().y, 600) << "at the new end, under the finger";
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 290});
  const double pulled = view->ContentOffset().y;
  EXPECT_DOUBLE_EQ(pulled, 600 + ScrollView::RubberBand(50, 400));
  view->KeepOffsetInside();
  EXPECT_EQ(view->ContentOffset().y, pulled) << "a pull past an end that stayed is kept";
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 440});
  EXPECT_EQ(view->ContentOffset().y, 500) << "back at once, not after the travel past the old end";
  ui.Advance(0.2);
  ui.TouchUp({160, 440});
  EXPECT_EQ(view->ContentOffset().y, 500);

  view->SetContentSize(Size{320, 5000});
  view->SetContentOffset(Point{0, 3900});
  Flick({160, 400}, 0, -150);
  ASSERT_TRUE(view->Decelerating());
  view->SetContentSize(Size{320, 1000});
  view->KeepOffsetInside();
  EXPECT_TRUE(view->Decelerating()) << "the fling goes on";
  ui.Advance(3);
  EXPECT_FALSE(view->Decelerating());
  EXPECT_EQ(view->ContentOffset().y, 600);
}

// A drag keeps where it began and the end it last saw; the next drag starts afresh from where
// the content is, also after the content shrank in between.
TEST_F(ScrollViewTest, ADragAfterTheContentShrankStartsWhereTheContentIs) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 5000});
  view->SetContentOffset(Point{0, 3900});
  // Far down, with a first step well past the pan's threshold.
  ui.TouchDown({160, 400});
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 350});
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 150});
  ui.Advance(0.2);
  ui.TouchUp({160, 150});
  ASSERT_EQ(view->ContentOffset().y, 4100);
  ASSERT_FALSE(view->Decelerating());
  view->SetContentSize(Size{320, 1000});
  view->KeepOffsetInside();
  ASSERT_EQ(view->ContentOffset().y, 600);

  ui.TouchDown({160, 400});
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 390});  // the pan begins
  EXPECT_EQ(view->ContentOffset().y, 600);
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 340});
  EXPECT_DOUBLE_EQ(view->ContentOffset().y, 600 + ScrollView::RubberBand(50, 400))
      << "a pull past the new end, from the new end";
  ui.Advance(1.0 / 60);
  ui.TouchMove({160, 440});
  EXPECT_EQ(view->ContentOffset().y, 550) << "the finger's travel, from where the content was";
  ui.Advance(0.2);
  ui.TouchUp({160, 440});
  ui.Advance(1);
  EXPECT_EQ(view->ContentOffset().y, 550);
}

TEST_F(ScrollViewTest, PanBeginsOnlyAlongAnAxisItCanScroll) {
  // An outer pan as the side drawer has one on its own view.
  int outerPans = 0;
  auto outer = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
    if (g.State() == ui::GestureRecognizerState::Began) ++outerPans;
  });
  root->AddGestureRecognizer(outer);
  auto list = AddScrollView(Rect(0, 20, 320, 400), Size{320, 2000});
  int listTaps = 0;
  auto button = ui::Button::WithType(ui::ButtonType::Custom);
  button->SetFrame(Rect(0, 100, 320, 60));
  button->AddTarget(this, ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++listTaps; });
  list->AddSubview(button);

  struct Case {
    const char* name;
    Point from;
    double dx, dy;
    int outerPans;
    double offset;
  };
  const Case cases[] = {
      {"horizontal on the list", {160, 300}, 120, 5, 1, 0},
      {"vertical on the list", {160, 300}, 0, -110, 0, 100},
      {"vertical on a button in the list", {160, 150}, 0, -110, 0, 100},
      {"diagonal, mostly across", {160, 300}, -80, 60, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outerPans = 0;
    list->SetContentOffset(Point{});
    SlowDrag(c.from, c.dx, c.dy);
    EXPECT_EQ(outerPans, c.outerPans);
    EXPECT_NEAR(list->ContentOffset().y, c.offset, 1e-9);
    EXPECT_EQ(list->ContentOffset().x, 0);
  }
  EXPECT_EQ(listTaps, 0) << "a drag that scrolls never presses the button";
  ui.Tap({160, 150});
  EXPECT_EQ(listTaps, 1);
}

TEST_F(ScrollViewTest, TextViewThatDoesNotScrollLeavesTheDragToThePage) {
  auto page = AddScrollView(Rect(0, 20, 320, 400), Size{320, 1500});
  // Text views of a page are scroll views with scrolling off.
  auto text = AddScrollView(Rect(10, 50, 300, 300), Size{300, 900}, page);
  text->SetScrollEnabled(false);
  SlowDrag({160, 250}, 0, -110);
  EXPECT_EQ(page->ContentOffset().y, 100);
  EXPECT_EQ(text->ContentOffset().y, 0);
  // Scrolling on, the inner view takes the drag.
  text->SetScrollEnabled(true);
  SlowDrag({160, 250}, 0, -60);
  EXPECT_EQ(page->ContentOffset().y, 100);
  EXPECT_DOUBLE_EQ(text->ContentOffset().y, 50);
}

TEST_F(ScrollViewTest, WheelScrollsTheInnermostScrollViewUnderThePointer) {
  auto page = AddScrollView(Rect(0, 20, 320, 400), Size{320, 1500});
  auto inner = AddScrollView(Rect(10, 50, 300, 100), Size{300, 150}, page);
  int drags = 0;
  page->DraggingStarted().Add([&](ScrollView&) { ++drags; });
  inner->DraggingStarted().Add([&](ScrollView&) { ++drags; });
  Watch(*inner);
  auto& app = ui.App();
  EXPECT_TRUE(app.ScrollWheel({160, 100}, {0, 40}));
  EXPECT_EQ(inner->ContentOffset().y, 40);
  EXPECT_TRUE(app.ScrollWheel({160, 100}, {0, 40}));
  EXPECT_EQ(inner->ContentOffset().y, 50) << "clamped at the end";
  EXPECT_TRUE(app.ScrollWheel({160, 100}, {0, 40}));
  EXPECT_EQ(offsets.size(), 2u) << "no report of an unchanged offset";
  EXPECT_EQ(page->ContentOffset().y, 0);
  // Sideways, the inner view cannot scroll, nor the page: nobody takes it.
  EXPECT_FALSE(app.ScrollWheel({160, 100}, {40, 0}));
  // Outside the inner view the page scrolls, and never above its top.
  EXPECT_TRUE(app.ScrollWheel({160, 300}, {0, -40}));
  EXPECT_EQ(page->ContentOffset().y, 0);
  EXPECT_TRUE(app.ScrollWheel({160, 300}, {0, 120}));
  EXPECT_EQ(page->ContentOffset().y, 120);
  EXPECT_EQ(drags, 0);
}

TEST_F(ScrollViewTest, IndicatorsAreImageViewsShownWhileMoving) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 1600});
  view->AddSubview(ui::View::Create(Rect(0, 0, 320, 30)));
  view->AddSubview(ui::View::Create<ui::ImageView>(Rect(0, 40, 320, 30)));
  // Clearing a page as the entry page does keeps the indicators.
  const auto subviews = view->Subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (!std::dynamic_pointer_cast<ui::ImageView>(*it)) (*it)->RemoveFromSuperview();
  }
  const auto vertical = view->VerticalScrollIndicator();
  EXPECT_EQ(vertical->Superview(), view);
  EXPECT_EQ(view->HorizontalScrollIndicator()->Superview(), view);
  EXPECT_EQ(vertical->Alpha(), 0);

  ui.TouchDown({160, 300});
  for (int i = 1; i <= 13; ++i) {
    ui.Advance(1.0 / 60);
    ui.TouchMove({160, 300 - 10.0 * i});
  }
  EXPECT_EQ(vertical->Alpha(), 1);
  EXPECT_EQ(view->Subviews().back(), vertical) << "in front of the content";
  // A quarter of the content in view: a quarter of the track, a fifth of the way down.
  EXPECT_DOUBLE_EQ(vertical->Frame().Height(), (400 - 4) / 4.0);
  EXPECT_DOUBLE_EQ(vertical->Frame().Y(), 120 + 2 + (396 - 99) * 120 / 1200.0);
  EXPECT_EQ(view->HorizontalScrollIndicator()->Alpha(), 0) << "nothing to scroll across";
  ui.Advance(0.2);
  ui.TouchUp({160, 170});
  EXPECT_EQ(vertical->Alpha(), 0) << "fading out";
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEachFrameAndEndsAtTheTarget) {
  auto view = AddScrollView(Rect(0, 20, 320, 400), Size{320, 1600});
  Watch(*view);
  view->SetContentOffset(Point{0, 300}, true);
  EXPECT_EQ(view->ContentOffset().y, 0);
  ui.Advance(ScrollView::kAnimatedScrollDuration + 0.05);
  EXPECT_EQ(view->ContentOffset().y, 300);
  EXPECT_GT(offsets.size(), 10u);
  EXPECT_EQ(repeats, 0);
  // Set again without animation, it stops an animation under way.
  view->SetContentOffset(Point{0, 0}, true);
  ui.Advance(0.1);
  view->SetContentOffset(Point{0, 50});
  ui.Advance(0.5);
  EXPECT_EQ(view->ContentOffset().y, 50);
}

}  // namespace
