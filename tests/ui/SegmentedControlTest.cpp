// The segmented control's selection as segments are inserted around it: the selected segment
// stays the same segment (its index moves past an insertion before it), keeps its title and its
// look, and a tap afterwards lands on the segment drawn under the finger.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Color;
using ui::Rect;
using ui::SegmentedControl;

class SegmentedControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  std::shared_ptr<SegmentedControl> Put(std::vector<std::u16string> titles) {
    auto control = ui::View::Create<SegmentedControl>(std::move(titles));
    control->SetFrame(Rect(10, 100, 300, 29));
    ui.Window()->AddSubview(control);
    ui.Window()->LayoutIfNeeded();
    control->AddTarget(this, ui::ControlEvent::ValueChanged, [this](ui::Control&) { ++changes; });
    return control;
  }
  // Only the selected segment is filled with the tint and titled in white; every segment,
  // selected or not, is edged in the tint.
  static void ExpectLook(const SegmentedControl& control) {
    for (int i = 0; i < control.NumberOfSegments(); ++i) {
      SCOPED_TRACE(i);
      const bool selected = i == control.SelectedSegment();
      EXPECT_EQ(control.SegmentView(i)->BackgroundColor(), selected ? control.TintColor() : Color::WhiteColor());
      EXPECT_EQ(control.SegmentLabel(i)->TextColor(), selected ? Color::WhiteColor() : control.TintColor());
      EXPECT_EQ(control.SegmentView(i)->Layer().BorderColor(), control.TintColor());
    }
  }
  void TapSegment(const SegmentedControl& control, int index) {
    const Rect frame = uitest::UiHarness::FrameInWindow(*control.SegmentView(index));
    ui.Tap({frame.MidX(), frame.MidY()});
  }

  uitest::UiHarness ui;
  int changes = 0;
};

TEST_F(SegmentedControlTest, TheSelectedSegmentStaysTheSameSegmentWhereverOneIsInserted) {
  struct Case {
    const char* name;
    int selected;  // before the insertion, in {a, b, c}
    int at;
    int selectedAfter;
    std::vector<std::u16string> titlesAfter;
  };
  const Case cases[] = {
      {"before it", 1, 0, 2, {u"new", u"a", u"b", u"c"}},
      {"at its index, which puts the new one before it", 1, 1, 2, {u"a", u"new", u"b", u"c"}},
      {"after it", 1, 2, 1, {u"a", u"b", u"new", u"c"}},
      {"past the end", 2, 9, 2, {u"a", u"b", u"c", u"new"}},
      {"at a negative index, which appends", 0, -1, 0, {u"a", u"b", u"c", u"new"}},
      {"with none selected", SegmentedControl::kNoSegment, 0, SegmentedControl::kNoSegment,
       {u"new", u"a", u"b", u"c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    changes = 0;
    auto control = Put({u"a", u"b", u"c"});
    // A tint of the screen's own, set before the insertion, is the new segment's too.
    control->SetTintColor(Color::Rgba(0.8, 0.1, 0.1));
    control->SetSelectedSegment(c.selected);
    const std::u16string title = control->TitleForSegment(c.selected);

    control->InsertSegment(u"new", c.at);
    ui.Window()->LayoutIfNeeded();
    ASSERT_EQ(control->NumberOfSegments(), 4);
    EXPECT_EQ(control->SelectedSegment(), c.selectedAfter);
    EXPECT_EQ(control->TitleForSegment(control->SelectedSegment()), title);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(control->TitleForSegment(i), c.titlesAfter[static_cast<std::size_t>(i)]);
      EXPECT_EQ(control->SegmentView(i)->Frame(), Rect(75.0 * i, 0, 75, 29)) << "in order, equal widths";
    }
    ExpectLook(*control);
    EXPECT_EQ(changes, 0) << "an insertion is no choice of the user's";

    // The segment under the finger is the one chosen, also the new one.
    const int tapped = c.selectedAfter == 3 ? 0 : 3;
    TapSegment(*control, tapped);
    EXPECT_EQ(control->SelectedSegment(), tapped);
    EXPECT_EQ(changes, 1);
    ExpectLook(*control);
    control->RemoveFromSuperview();
  }
}

TEST_F(SegmentedControlTest, RemovingEverySegmentLeavesNoneSelectedAndTheNextInsertionUnselected) {
  auto control = Put({u"a", u"b"});
  control->SetSelectedSegment(1);
  control->RemoveAllSegments();
  EXPECT_EQ(control->NumberOfSegments(), 0);
  EXPECT_EQ(control->SelectedSegment(), SegmentedControl::kNoSegment);
  EXPECT_TRUE(control->Subviews().empty());
  control->InsertSegment(u"x", 0);
  control->InsertSegment(u"y", 0);
  ui.Window()->LayoutIfNeeded();
  EXPECT_EQ(control->SelectedSegment(), SegmentedControl::kNoSegment);
  EXPECT_EQ(control->Subviews().size(), 2u);
  ExpectLook(*control);
  EXPECT_EQ(changes, 0);
}

}  // namespace
