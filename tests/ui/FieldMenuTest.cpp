// The edit menu of a text field as a finger reaches it: a long press places the caret under the
// finger while held and shows the menu on release; a tap on the caret of the field being edited
// shows it and another hides it. What it offers follows the field's text and the clipboard.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::TextRange;

class FieldMenuTest : public ::testing::Test {
 protected:
  FieldMenuTest() {
    ui.Window()->AddSubview(field);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  // The screen point on the caret of an index of the field's text.
  Point PointAt(std::size_t index) const {
    const auto& editor = field->Editor();
    const Rect caret = editor->ConvertRectToView(editor->Measure().CaretRect(index), nullptr);
    return {caret.MidX(), caret.MidY()};
  }
  // A field to start from, out of editing, and the clipboard with a text or none.
  void Start(const std::u16string& text, bool clipboard) {
    field->ResignFirstResponder();
    field->SetText(text);
    if (clipboard) {
      ui::Pasteboard::General()->SetTextSource(nullptr);
      ui::Pasteboard::General()->SetString(u"clip");
    } else {
      ui::Pasteboard::General()->SetTextSource([] { return std::nullopt; });
    }
  }

  uitest::UiHarness ui;
  std::shared_ptr<ui::TextField> field = ui::View::Create<ui::TextField>(Rect(10, 200, 300, 30));
};

struct Case {
  const char* name;
  std::u16string text;
  bool clipboard;
  std::vector<std::string> offered;
};

const Case kCases[] = {
    {"text, a clipboard text", u"alpha beta", true, {"paste:", "select:", "selectAll:"}},
    {"text, an empty clipboard", u"alpha beta", false, {"select:", "selectAll:"}},
    {"empty, a clipboard text", u"", true, {"paste:"}},
    {"empty, an empty clipboard", u"", false, {}},
};

TEST_F(FieldMenuTest, ALongPressPlacesTheCaretUnderTheFingerAndShowsTheMenuOnRelease) {
  auto& menu = ui::MenuController::Shared();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Start(c.text, c.clipboard);
    const std::size_t from = c.text.empty() ? 0 : 2;
    const std::size_t to = c.text.empty() ? 0 : 7;
    ui.TouchDown(PointAt(from));
    ui.Advance(0.6);
    EXPECT_TRUE(field->IsFirstResponder());
    EXPECT_EQ(field->SelectedRange(), (TextRange{from, 0})) << "the caret under the finger";
    EXPECT_FALSE(menu.MenuVisible()) << "not while held";
    ui.TouchMove(PointAt(to));
    ui.Advance(1.0 / 60);
    EXPECT_EQ(field->SelectedRange(), (TextRange{to, 0})) << "the caret follows the finger";
    ui.TouchUp(PointAt(to));
    EXPECT_EQ(field->SelectedRange(), (TextRange{to, 0}));
    EXPECT_TRUE(menu.MenuVisible());
    EXPECT_EQ(menu.TargetView(), field);
    EXPECT_EQ(menu.ShownActions(), c.offered);
    EXPECT_EQ(menu.MenuView() && menu.MenuView()->Window() != nullptr, !c.offered.empty());
    menu.SetMenuVisible(false, false);
  }
}

TEST_F(FieldMenuTest, ATapOnTheCaretOfTheFieldBeingEditedShowsTheMenuAndAnotherHidesIt) {
  auto& menu = ui::MenuController::Shared();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Start(c.text, c.clipboard);
    // The first tap makes the field first and puts the caret; it shows no menu.
    const std::size_t at = c.text.size();
    ui.Tap(PointAt(at));
    ui.Advance(1);
    ASSERT_TRUE(field->IsFirstResponder());
    ASSERT_EQ(field->SelectedRange(), (TextRange{at, 0}));
    EXPECT_FALSE(menu.MenuVisible());
    // A tap elsewhere in the text moves the caret and shows nothing.
    if (!c.text.empty()) {
      ui.Tap(PointAt(2));
      ui.Advance(1);
      EXPECT_FALSE(menu.MenuVisible());
      ui.Tap(PointAt(at));
      ui.Advance(1);
      EXPECT_FALSE(menu.MenuVisible());
    }
    ui.Tap(PointAt(at));
    ui.Advance(1);
    EXPECT_TRUE(menu.MenuVisible()) << "a tap on the caret";
    EXPECT_EQ(menu.ShownActions(), c.offered);
    ui.Tap(PointAt(at));
    ui.Advance(1);
    EXPECT_FALSE(menu.MenuVisible()) << "a second tap on it";
    EXPECT_EQ(field->SelectedRange(), (TextRange{at, 0}));
  }
}

}  // namespace
