/*
 * Tests gesture recognizers: pans, taps, their delegates and how they take touches from controls.
 * The fixture fills a window with a content view holding a custom button, and counts the button's
 * TouchUpInside and TouchCancel events. AddPan records each action of a pan recognizer as a step
 * with its state, translation and velocity in window coordinates. The harness's Line turns a start
 * and end point into evenly spaced moves a frame apart. The tests cover pan reporting, the
 * movement threshold, delegate refusals, recognizers competing for one touch, and a recognizer
 * removing itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::GestureRecognizerState;
using ui::Point;
using ui::Rect;
using uitest::UiHarness;

// A snapshot of one pan action: its state, and its translation and velocity in window coordinates.
struct PanStep {
  GestureRecognizerState state;
  Point translation;
  Point velocity;
};

// A pan that only begins along the vertical axis, as a scroll view that scrolls vertically.
class VerticalPan : public ui::PanGestureRecognizer {
 public:
  using PanGestureRecognizer::PanGestureRecognizer;

 protected:
  // A movement of (3, 5) begins this pan, while (5, 3) or an equal (4, 4) does not.
  bool BeginsForMovement(const Point& t) const override { return std::abs(t.y) > std::abs(t.x); }
};

// A delegate whose answers the test sets: begin decides whether the recognizer may begin, receive
// whether it sees touches at all. Asked counts the calls to the first.
class Answers : public ui::GestureRecognizerDelegate {
 public:
  bool GestureRecognizerShouldBegin(ui::GestureRecognizer&) override {
    ++asked;
    return begin;
  }
  bool GestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, ui::Touch&) override {
    return receive;
  }
  bool begin = true;
  bool receive = true;
  int asked = 0;
};

// A window with a content view filling it and a button inside the content.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = ui::View::Create(Rect(0, 0, 320, 568));
    button = ui::Button::WithType(ui::ButtonType::Custom);
    button->SetFrame(Rect(100, 100, 100, 44));
    button->AddTarget(this, ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
    button->AddTarget(this, ui::ControlEvent::TouchCancel, [&](ui::Control&) { ++cancels; });
    content->AddSubview(button);
    ui.Window()->AddSubview(content);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }

  // The action captures steps by reference, so the vector must outlive every touch the recognizer
  // handles.
  std::shared_ptr<ui::PanGestureRecognizer> AddPan(const std::shared_ptr<ui::View>& view,
                                                   std::vector<PanStep>& steps) {
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&steps](ui::GestureRecognizer& r) {
      auto& p = static_cast<ui::PanGestureRecognizer&>(r);
      steps.push_back(PanStep{p.State(), p.TranslationInView(nullptr), p.VelocityInView(nullptr)});
    });
    view->AddGestureRecognizer(pan);
    return pan;
  }

  UiHarness ui;
  std::shared_ptr<ui::View> content;
  std::shared_ptr<ui::Button> button;
  int taps = 0;
  int cancels = 0;
};

TEST_F(GestureTest, APanReportsItsTranslationAndVelocityAlongThePath) {
  std::vector<PanStep> steps;
  AddPan(content, steps);
  // 12 points every 1/60 s: 720 points per second to the right.
  ui.Pan(UiHarness::Line({20, 300}, {140, 300}, 10));

  // 120 points in 10 moves are 12 points a move at 1/60 s each, which is 720 points a second. The
  // first move begins the pan at (12, 0), the next nine change it, and the lift ends it at (120,
  // 0).
  ASSERT_EQ(steps.size(), 11u);  // began with the first move, changed 9 times, ended
  EXPECT_EQ(steps.front().state, GestureRecognizerState::Began);
  EXPECT_EQ(steps.front().translation, (Point{12, 0}));
  for (std::size_t i = 1; i + 1 < steps.size(); ++i) {
    EXPECT_EQ(steps[i].state, GestureRecognizerState::Changed);
  }
  EXPECT_EQ(steps.back().state, GestureRecognizerState::Ended);
  EXPECT_EQ(steps.back().translation, (Point{120, 0}));
  EXPECT_NEAR(steps.back().velocity.x, 720, 1e-3);  // the clock counts whole nanoseconds
  EXPECT_NEAR(steps.back().velocity.y, 0, 1e-9);
}

TEST_F(GestureTest, VelocityFadesWhenTheFingerRestsBeforeLifting) {
  std::vector<PanStep> steps;
  AddPan(content, steps);
  ui.TouchDown({20, 300});
  ui.Advance(0.016);
  ui.TouchMove({60, 300});
  // The finger rests 0.2 s before lifting, and the velocity reported at the end is expected to
  // have fallen to zero.
  ui.Advance(0.2);
  ui.TouchUp({60, 300});
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().state, GestureRecognizerState::Ended);
  EXPECT_EQ(steps.back().velocity, (Point{0, 0}));
}

TEST_F(GestureTest, AMovementBelowTheThresholdIsNoPanAndLeavesTheTouchToTheButton) {
  std::vector<PanStep> steps;
  const auto pan = AddPan(content, steps);
  // 9 points in 3 moves stay below the pan's threshold, so the pan never acts and the button gets
  // the tap.
  ui.Pan(UiHarness::Line({150, 120}, {159, 120}, 3));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pan->State(), GestureRecognizerState::Possible);  // reset for the next touch
}

TEST_F(GestureTest, ABeginningPanTakesTheTouchFromTheButtonUnlessTheDelegateRefuses) {
  std::vector<PanStep> steps;
  const auto pan = AddPan(content, steps);
  const auto answers = std::make_shared<Answers>();
  pan->SetDelegate(answers);

  // A 100-point move begins the pan, and the delegate is asked once. The button loses the touch as
  // a cancel, not a tap.
  ui.Pan(UiHarness::Line({150, 120}, {250, 120}, 5));
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(answers->asked, 1);

  answers->begin = false;
  steps.clear();
  // The delegate refuses to begin, so the button keeps the touch; the lift at x 200 is on the
  // button's right edge.
  ui.Pan(UiHarness::Line({150, 120}, {200, 120}, 5));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(taps, 1);  // lifted within 70 points of the button

  answers->receive = false;
  answers->asked = 0;
  // Refused every touch, the recognizer never reaches the point of asking whether to begin.
  ui.Pan(UiHarness::Line({150, 120}, {250, 120}, 5));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(answers->asked, 0);
}

TEST_F(GestureTest, ATapThatDoesNotCancelTouchesLeavesTheTapToTheButton) {
  int recognized = 0;
  const auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer& r) {
    EXPECT_EQ(r.State(), GestureRecognizerState::Ended);
    ++recognized;
  });
  content->AddGestureRecognizer(tap);

  ui.Tap({150, 120});
  EXPECT_EQ(recognized, 1);
  // The tap recognizer cancels the button's touch, so the button reports a cancel instead of
  // TouchUpInside.
  EXPECT_EQ(taps, 0);  // cancelling touches in view is the default
  EXPECT_EQ(cancels, 1);

  tap->SetCancelsTouchesInView(false);
  ui.Tap({150, 120});
  EXPECT_EQ(recognized, 2);
  EXPECT_EQ(taps, 1);

  // A touch that wanders is no tap.
  ui.Pan(UiHarness::Line({150, 120}, {170, 120}, 2));
  EXPECT_EQ(recognized, 2);
}

TEST_F(GestureTest, AnInnerPanBeginsOnlyAlongItsAxisAndTheFirstToBeginWins) {
  // The list spans y 200 to 500 of the content, under the paths at y 300 but not the one at y 100.
  const auto list = ui::View::Create(Rect(0, 200, 320, 300));
  content->AddSubview(list);
  std::vector<PanStep> outer;
  std::vector<PanStep> inner;
  AddPan(content, outer);
  const auto vertical = std::make_shared<VerticalPan>([&](ui::GestureRecognizer& r) {
    inner.push_back(PanStep{r.State(), {}, {}});
  });
  list->AddGestureRecognizer(vertical);

  // A sideways path makes |x| larger than |y|, so the vertical pan never begins and the outer pan
  // gets all 11 actions; the downward path reverses this.
  ui.Pan(UiHarness::Line({20, 300}, {220, 300}, 10));  // sideways: the outer pan moves
  EXPECT_TRUE(inner.empty());
  EXPECT_EQ(outer.size(), 11u);

  outer.clear();
  ui.Pan(UiHarness::Line({20, 300}, {20, 450}, 10));  // down: the list scrolls
  EXPECT_TRUE(outer.empty());
  EXPECT_EQ(inner.size(), 11u);

  // Two pans on one view: the one added first begins first and the other fails.
  std::vector<PanStep> second;
  AddPan(content, second);
  outer.clear();
  // This path starts at y 100, outside the list, so only the content's two pans compete; the one
  // added first is expected to win.
  ui.Pan(UiHarness::Line({20, 100}, {220, 100}, 10));
  EXPECT_EQ(outer.size(), 11u);
  EXPECT_TRUE(second.empty());
}

TEST_F(GestureTest, ARecognizerRemovedInItsOwnActionLivesUntilTheActionReturnsThenStops) {
  int calls = 0;
  std::weak_ptr<ui::GestureRecognizer> weak;
  {
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
      ++calls;
      // Removing the recognizer inside its own action: the test expects it to stay alive until the
      // action returns, with its view cleared.
      r.View()->RemoveGestureRecognizer(&r);
      // Still alive here: its state and translation can be read.
      EXPECT_EQ(r.View(), nullptr);
      EXPECT_GE(static_cast<ui::PanGestureRecognizer&>(r).TranslationInView(nullptr).x, 0);
      // A replacement added now does not get the touch that is under way.
      content->AddGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
          [&](ui::GestureRecognizer&) { calls += 100; }));
    });
    weak = pan;
    content->AddGestureRecognizer(pan);
  }
  ui.Pan(UiHarness::Line({20, 300}, {220, 300}, 10));
  // The recognizer acts only once after removing itself, and the replacement added mid-touch is
  // never called, so calls stay at 1; the replacement is the one recognizer left.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(content->GestureRecognizers().size(), 1u);
}

}  // namespace
