// Draw runs once per display: for a view that needs display (asked for, joined a window, changed
// size), not on every pass, while the rest of the screen changes every frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Window.h"
#include "tests/ui/MarkingView.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;
using uitest::MarkingView;

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() {
    ui.Window()->AddSubview(marking);
    ui.Window()->AddSubview(caret);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }

  // Frames with a blinking caret: something else on screen changes every frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      caret->SetHidden(!caret->Hidden());
      ui.Display();
      ui.Advance(1.0 / 60);
    }
  }

  uitest::UiHarness ui;
  std::shared_ptr<MarkingView> marking = MarkingView::Make(Rect(0, 100, 320, 50), u"word");
  std::shared_ptr<ui::View> caret = ui::View::Create(Rect(10, 300, 2, 20));
};

TEST_F(DisplayTest, DrawRunsOnceForManyFrames) {
  Frames(100);
  EXPECT_EQ(marking->draws, 1);
  EXPECT_EQ(marking->label->Text(), u"*word");
  EXPECT_FALSE(marking->NeedsDisplay());
}

TEST_F(DisplayTest, WhatAsksForDisplayDrawsOnceMore) {
  const struct {
    const char* what;
    std::function<void(MarkingView&)> change;
    int draws;
  } cases[] = {  // in turn, on the same view
      {"asked for", [](MarkingView& v) { v.SetNeedsDisplay(); }, 1},
      {"new size", [](MarkingView& v) { v.SetFrame(Rect(0, 100, 320, 60)); }, 1},
      {"moved only", [](MarkingView& v) { v.SetFrame(Rect(0, 120, 320, 60)); }, 0},
      {"its label changed", [](MarkingView& v) { v.label->SetText(u"word"); }, 0},
      {"joined a window again",
       [](MarkingView& v) {
         const auto window = v.Window()->SharedWindow();
         v.RemoveFromSuperview();
         window->AddSubview(v.Shared());
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frames(1);
    const int before = marking->draws;
    c.change(*marking);
    Frames(10);
    EXPECT_EQ(marking->draws - before, c.draws);
  }
}

TEST_F(DisplayTest, AHiddenViewIsDrawnWhenItShows) {
  marking->SetHidden(true);
  Frames(5);
  EXPECT_EQ(marking->draws, 0);
  marking->SetHidden(false);
  Frames(5);
  EXPECT_EQ(marking->draws, 1);
}

}  // namespace
