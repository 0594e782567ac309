// A tap on text that cannot be edited (the entry page's definitions): it takes neither the first
// responder nor a caret, and a field that was typing keeps the keyboard; an editable view beside
// it shows that the same tap lands in the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::TextRange;

class ReadOnlyTextTapTest : public ::testing::Test {
 protected:
  ReadOnlyTextTapTest() {
    ui.Window()->AddSubview(field);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  // On the caret of an index, in the screen.
  static Point PointAt(const ui::TextView& view, std::size_t index) {
    const auto& editor = view.Editor();
    const Rect caret = editor->ConvertRectToView(editor->Measure().CaretRect(index), nullptr);
    return {caret.MidX() + 1, caret.MidY()};
  }
  void Tap(Point at, int taps) {
    ui.App().BeginTouch(at, ui.Now(), taps);
    ui.Advance(0.05);
    ui.App().EndTouch(at, ui.Now());
    ui.Pump();
  }

  uitest::UiHarness ui;
  std::shared_ptr<ui::TextField> field = ui::View::Create<ui::TextField>(Rect(0, 40, 320, 30));
};

TEST_F(ReadOnlyTextTapTest, ATapOnTextThatCannotBeEditedTakesNeitherTheResponderNorACaret) {
  struct Case {
    const char* name;
    bool editable, selectable;
    int taps;
  };
  const Case cases[] = {
      {"read-only and selectable", false, true, 1},
      {"read-only, not selectable", false, false, 1},
      {"read-only, not selectable, a double tap", false, false, 2},
      {"editable, for contrast: the tap lands in the text", true, true, 1},
  };
  constexpr std::size_t kTapped = 5;  // inside "two"
  for (const auto& c : cases) {
    for (const bool fieldTyping : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fieldTyping ? ", a field typing" : ", nothing first"));
      auto view = ui::View::Create<ui::TextView>(Rect(10, 200, 298, 120));
      view->SetText(u"one two three");
      view->SetEditable(c.editable);
      view->SetSelectable(c.selectable);
      view->SetScrollEnabled(false);
      ui.Window()->AddSubview(view);
      ui.Window()->LayoutIfNeeded();
      if (fieldTyping) {
        ASSERT_TRUE(field->BecomeFirstResponder());
      } else {
        ui.Window()->EndEditing(true);
      }
      ui.Advance(ui::KeyboardArea::kSlideDuration);

      const TextRange before = view->SelectedRange();
      ASSERT_NE(before, (TextRange{kTapped, 0}));
      Tap(PointAt(*view, kTapped), c.taps);
      ui.Advance(ui::KeyboardArea::kSlideDuration);
      if (c.editable) {
        EXPECT_TRUE(view->IsFirstResponder());
        EXPECT_EQ(view->SelectedRange(), (TextRange{kTapped, 0}));
        EXPECT_TRUE(view->Editor()->CaretVisible());
        EXPECT_FALSE(field->IsFirstResponder());
      } else {
        EXPECT_FALSE(view->IsFirstResponder());
        EXPECT_EQ(view->SelectedRange(), before) << "no caret placed";
        EXPECT_FALSE(view->Editor()->CaretVisible());
        EXPECT_EQ(field->IsFirstResponder(), fieldTyping);
        EXPECT_EQ(ui::KeyboardArea::Shared().Visible(), fieldTyping);
        if (!fieldTyping) {
          EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
        }
      }
      view->RemoveFromSuperview();
      ui.Advance(1);  // the next tap is no second tap of this one
    }
  }
}

}  // namespace
