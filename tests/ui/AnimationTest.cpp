/*
 * Tests ViewAnimation::Animate against UiHarness, which records each animation with its timing,
 * options and each view's from and to values, and moves time with Pump and Advance. Setting a
 * property inside the block changes the model value at once; the in-flight animation lets the
 * renderer ask for values in between, and the completion runs once the clock passes delay plus
 * duration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::AnimatedProperty;
using ui::Rect;
using ui::ViewAnimation;

// A fresh harness and a 100 x 100 view at the origin for each test.
class AnimationTest : public ::testing::Test {
 protected:
  uitest::UiHarness ui;
  std::shared_ptr<ui::View> view = ui::View::Create(Rect(0, 0, 100, 100));
  std::vector<std::string> done;
};

TEST_F(AnimationTest, TheBlockSetsTheValuesAtOnceAndTheCompletionRunsAtTheEnd) {
  bool finished = false;
  ViewAnimation::Animate(
      0.3, 0.1, 0x20000 | 1,
      [&] {
        view->SetFrame(Rect(50, 0, 100, 100));
        view->SetAlpha(0.5);
      },
      [&](bool f) { finished = f; });
  EXPECT_EQ(view->Frame(), Rect(50, 0, 100, 100));
  EXPECT_DOUBLE_EQ(view->Alpha(), 0.5);

  ASSERT_EQ(ui.Animations().size(), 1u);
  const ui::AnimationRecord& record = ui.Animations()[0];
  EXPECT_DOUBLE_EQ(record.duration, 0.3);
  EXPECT_DOUBLE_EQ(record.delay, 0.1);
  // The options are recorded as given.
  EXPECT_EQ(record.options, 0x20001u);
  const auto* frame = record.Find(view.get(), AnimatedProperty::Frame);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(std::get<Rect>(frame->from), Rect(0, 0, 100, 100));
  EXPECT_EQ(std::get<Rect>(frame->to), Rect(50, 0, 100, 100));
  ASSERT_NE(record.Find(view.get(), AnimatedProperty::Alpha), nullptr);

  ui.Pump();
  // Delay 0.1 plus duration 0.3 ends at 0.4: 0.39 is short of it, 0.41 past it.
  ui.Advance(0.39);
  EXPECT_FALSE(finished);
  ui.Advance(0.02);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(ui.Animations()[0].completed);
  EXPECT_TRUE(view->InFlightAnimations().empty());
}

TEST_F(AnimationTest, EqualDeadlinesCompleteInSchedulingOrderAlsoForZeroDurations) {
  // name is copied into the completion, since the parameter is gone by the time it runs.
  const auto note = [&](std::string name) { return [&, name](bool) { done.push_back(name); }; };
  ViewAnimation::Animate(0.3, 0, 0, [] {}, note("a"));
  ViewAnimation::Animate(0.1, 0.2, 0, [] {}, note("b"));  // ends at 0.3 as well
  ViewAnimation::Animate(0, 0, 0, [] {}, note("zero1"));
  ViewAnimation::Animate(0, 0, 0, [] {}, note("zero2"));
  EXPECT_TRUE(done.empty());  // not even a zero duration completes before the run loop turns
  ui.Pump();
  EXPECT_EQ(done, (std::vector<std::string>{"zero1", "zero2"}));
  ui.Advance(0.3);
  // a and b end together and complete in the order they were scheduled.
  EXPECT_EQ(done, (std::vector<std::string>{"zero1", "zero2", "a", "b"}));
}

TEST_F(AnimationTest, TheRendererSeesTheValuesInBetween) {
  ViewAnimation::Animate(1.0, 0, 0x30000 /* linear */, [&] { view->SetFrame(Rect(100, 0, 100, 100)); },
                         nullptr);
  const double start = ui.Now();
  ASSERT_EQ(view->InFlightAnimations().size(), 1u);
  // Linear over 1 s from x 0 to 100: a quarter in gives x 25, and past the end the target holds.
  EXPECT_EQ(view->PresentationFrame(start + 0.25), Rect(25, 0, 100, 100));
  EXPECT_EQ(view->PresentationFrame(start + 2), Rect(100, 0, 100, 100));
  ui.Advance(1.01);
  EXPECT_TRUE(view->InFlightAnimations().empty());
  EXPECT_EQ(view->PresentationFrame(ui.Now()), Rect(100, 0, 100, 100));
}

TEST_F(AnimationTest, BeginFromCurrentStateStartsWhereTheScreenIs) {
  ViewAnimation::Animate(1.0, 0, 0x30000, [&] { view->SetFrame(Rect(100, 0, 100, 100)); }, nullptr);
  ui.Advance(0.5);
  ViewAnimation::Animate(1.0, 0, 4, [&] { view->SetFrame(Rect(200, 0, 100, 100)); }, nullptr);
  ViewAnimation::Animate(1.0, 0, 0, [&] { view->SetFrame(Rect(300, 0, 100, 100)); }, nullptr);
  ASSERT_EQ(ui.Animations().size(), 3u);
  const auto from = [&](std::size_t i) {
    return std::get<Rect>(ui.Animations()[i].Find(view.get(), AnimatedProperty::Frame)->from);
  };
  EXPECT_EQ(from(1), Rect(50, 0, 100, 100));   // halfway through the first
  EXPECT_EQ(from(2), Rect(200, 0, 100, 100));  // the model value
}

// Lays its inner view out 10 points inside its bounds on each side.
class LaidOutView : public ui::View {
 public:
  LaidOutView() : View(Rect(0, 0, 100, 100)), inner(View::Create()) {}
  void LayoutSubviews() override { inner->SetFrame(Bounds().Inset(10, 10)); }
  std::shared_ptr<ui::View> inner;
};

TEST_F(AnimationTest, TheLayoutOptionAnimatesTheSubviewsLayoutWithTheParent) {
  const auto parent = ui::View::Create<LaidOutView>();
  parent->AddSubview(parent->inner);
  // Laying out first puts the inner view at 10, 10, 80, 80 before animating, so only the resize's
  // layout falls inside the block.
  parent->LayoutIfNeeded();
  ViewAnimation::Animate(0.3, 0, 1, [&] { parent->SetFrame(Rect(0, 0, 200, 100)); }, nullptr);
  const auto* inner = ui.Animations()[0].Find(parent->inner.get(), AnimatedProperty::Frame);
  ASSERT_NE(inner, nullptr);
  // With option 1 the layout runs inside the block: width 200 minus 2 x 10 gives 180, height 100
  // minus 20 gives 80.
  EXPECT_EQ(std::get<Rect>(inner->to), Rect(10, 10, 180, 80));

  ViewAnimation::Animate(0.3, 0, 0, [&] { parent->SetFrame(Rect(0, 0, 300, 100)); }, nullptr);
  // With 0 the inner view's new layout is not part of the animation.
  EXPECT_EQ(ui.Animations()[1].Find(parent->inner.get(), AnimatedProperty::Frame), nullptr);
}

TEST_F(AnimationTest, NestedBlocksAreAnimationsOfTheirOwn) {
  const auto other = ui::View::Create();
  ViewAnimation::Animate(0.3, 0, 0, [&] {
    view->SetAlpha(0.2);
    ViewAnimation::Animate(0.1, 0, 0, [&] { other->SetAlpha(0.4); }, nullptr);
  }, nullptr);
  ASSERT_EQ(ui.Animations().size(), 2u);
  // An animation is recorded when its call returns, so the inner one comes first.
  EXPECT_DOUBLE_EQ(ui.Animations()[0].duration, 0.1);
  EXPECT_NE(ui.Animations()[0].Find(other.get(), AnimatedProperty::Alpha), nullptr);
  // A property change belongs to the innermost block running when it was made.
  EXPECT_EQ(ui.Animations()[0].Find(view.get(), AnimatedProperty::Alpha), nullptr);
  EXPECT_NE(ui.Animations()[1].Find(view.get(), AnimatedProperty::Alpha), nullptr);
}

}  // namespace
