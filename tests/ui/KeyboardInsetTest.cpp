// What the keyboard area leaves in view: a text view being typed into keeps its caret above the
// area, with the on-screen keyboard (an input view with its accessory) and with the computer's
// keyboard (the accessory alone, docked above a tab bar); a text view whose text shrinks keeps
// its offset inside it; the last row of a table comes fully above the area when the table is
// scrolled to its end, by the wheel or by a drag, and the offset comes back once the area goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Point;
using ui::Rect;

constexpr double kSlide = ui::KeyboardArea::kSlideDuration;
constexpr double kScroll = ui::ScrollView::kAnimatedScrollDuration;

// The two keyboards a screen offers.
struct Keyboard {
  const char* name;
  double inputHeight;  // 0: the computer's keyboard, nothing drawn for it
  double accessoryHeight;
};
constexpr Keyboard kKeyboards[] = {{"on-screen keyboard", 216, 44}, {"computer's keyboard", 0, 44}};

class Rows : public ui::TableViewSource {
 public:
  explicit Rows(int count) : count_(count) {}
  int RowsInSection(ui::TableView&, int) override { return count_; }
  std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table, const ui::IndexPath& path) override {
    auto cell = table.DequeueReusableCell(u"row");
    if (!cell) cell = ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, u"row");
    cell->TextLabel()->SetText(u"row " + std::u16string(1, static_cast<char16_t>(u'0' + path.Row() % 10)));
    return cell;
  }
  double GetHeightForRow(ui::TableView&, const ui::IndexPath&) override { return 60; }

 private:
  int count_;
};

// A screen above a tab bar, as the application's tabs stand: the views end at the bar's top.
class KeyboardInsetTest : public ::testing::Test {
 protected:
  KeyboardInsetTest() {
    bar->SetItems({std::make_shared<ui::TabBarItem>(u"one", nullptr, 0)});
    ui.Window()->AddSubview(bar);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }

  static std::shared_ptr<ui::View> Bar(double height) {
    return height > 0 ? ui::View::Create<ui::View>(Rect(0, 0, 320, height)) : nullptr;
  }
  // The control's input views for a keyboard, then the control made first.
  template <class Control>
  void Focus(Control& control, const Keyboard& keyboard) {
    control.SetInputView(Bar(keyboard.inputHeight));
    control.SetInputAccessoryView(Bar(keyboard.accessoryHeight));
    ASSERT_TRUE(control.BecomeFirstResponder());
    ui.Advance(kSlide + kScroll);
  }
  static double AreaTop() { return ui::KeyboardArea::Shared().Frame().MinY(); }
  // The caret on the screen lies inside the view and above the keyboard area.
  void ExpectCaretInView(const ui::TextView& view) const {
    const Rect caret = view.ConvertRectToView(view.CaretRect(), nullptr);
    const Rect frame = uitest::UiHarness::FrameInWindow(view);
    EXPECT_GE(caret.MinY(), frame.MinY()) << "caret " << caret.MinY() << " view " << frame.MinY();
    EXPECT_LE(caret.MaxY(), std::min(frame.MaxY(), AreaTop()))
        << "caret " << caret.MaxY() << ", view " << frame.MaxY() << ", area " << AreaTop();
  }

  uitest::UiHarness ui;
  std::shared_ptr<ui::TabBar> bar =
      ui::View::Create<ui::TabBar>(Rect(0, 568 - ui::TabBar::kHeight, 320, ui::TabBar::kHeight));
  // The feedback screen's text view, ending 10 points above the tab bar.
  std::shared_ptr<ui::TextView> text = ui::View::Create<ui::TextView>(Rect(10, 104, 300, 405));
};

std::u16string Lines(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    text += u"a line of the long text " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\n";
  }
  return text;
}

TEST_F(KeyboardInsetTest, TypingKeepsTheCaretAboveTheKeyboardAreaWithEitherKeyboard) {
  ui.Window()->AddSubview(text);
  for (const auto& keyboard : kKeyboards) {
    SCOPED_TRACE(keyboard.name);
    text->SetText(u"");
    Focus(*text, keyboard);
    ASSERT_LT(AreaTop(), uitest::UiHarness::FrameInWindow(*text).MaxY()) << "the area covers the view";
    ui.Type(Lines(40));
    ExpectCaretInView(*text);
    for (const char16_t* more : {u"a", u"b c d"}) {
      ui.TypeReturn();
      ui.Type(more);
      ExpectCaretInView(*text);
    }
    // A composition that wraps onto a new line is followed before it is committed.
    ui.TypeReturn();
    ui.SetMarkedText(u"a composition long enough to wrap onto the line after it", {56, 0});
    ExpectCaretInView(*text);
    ui.CommitMarkedText();
    ExpectCaretInView(*text);
    // Moved by the keys to the start and back to the end, the caret is followed.
    ui.TypeKeyCommand({ui::Key::Home, u"", ui::KeyModifier::None});
    ASSERT_EQ(text->SelectedRange().location, 0u);
    ExpectCaretInView(*text);
    EXPECT_EQ(text->ContentOffset().y, 0);
    ui.TypeKeyCommand({ui::Key::End, u"", ui::KeyModifier::None});
    ExpectCaretInView(*text);

    // The area goes: nothing is left past the end of the text; it comes back: so does the caret.
    text->ResignFirstResponder();
    ui.Advance(kSlide + kScroll);
    EXPECT_EQ(text->ContentOffset().y, text->ContentSize().height - text->Frame().Height());
    Focus(*text, keyboard);
    ExpectCaretInView(*text);
    text->ResignFirstResponder();
    ui.Advance(kSlide + kScroll);
  }
}

// A selection that a key stretches shows where its moving end went, as the caret does; select-all
// stretches nothing by key and leaves the view where it is.
TEST_F(KeyboardInsetTest, ASelectionStretchedByKeyShowsItsMovingEndAndSelectAllStays) {
  ui.Window()->AddSubview(text);
  text->SetText(Lines(40));
  Focus(*text, kKeyboards[1]);
  const std::size_t size = text->Text().size();
  const auto key = [&](ui::Key k, ui::KeyModifiers modifiers) {
    ui.TypeKeyCommand({k, u"", modifiers});
    ui.Advance(kScroll);
  };
  key(ui::Key::Home, ui::KeyModifier::None);
  ASSERT_EQ(text->ContentOffset().y, 0);
  key(ui::Key::End, ui::KeyModifier::Shift);
  ASSERT_EQ(text->SelectedRange(), (ui::TextRange{0, size}));
  ExpectCaretInView(*text);  // the caret's rectangle is the selection's end, the one that moved

  key(ui::Key::End, ui::KeyModifier::None);
  ASSERT_GT(text->ContentOffset().y, 0);
  key(ui::Key::Home, ui::KeyModifier::Shift);
  ASSERT_EQ(text->SelectedRange(), (ui::TextRange{0, size}));
  EXPECT_EQ(text->ContentOffset().y, 0) << "the selection's start, where it moved to, shows";

  // Select-all at the top of the text, by its shortcut.
  key(ui::Key::Home, ui::KeyModifier::None);
  ASSERT_EQ(text->ContentOffset().y, 0);
  ui.TypeKeyCommand({ui::Key::None, u"a", ui::KeyModifier::Control});
  ui.Advance(kScroll);
  ASSERT_EQ(text->SelectedRange(), (ui::TextRange{0, size}));
  EXPECT_EQ(text->ContentOffset().y, 0) << "select-all jumped to the end";
}

TEST_F(KeyboardInsetTest, ATextViewWhoseTextShrinksKeepsItsOffsetInsideIt) {
  ui.Window()->AddSubview(text);
  const struct {
    const char* name;
    bool editing;
    std::u16string after;
  } cases[] = {{"emptied", false, u""},
               {"emptied while edited", true, u""},
               {"shortened to a screenful", false, Lines(12)},
               {"shortened while edited", true, Lines(25)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text->SetText(Lines(200));
    if (c.editing) Focus(*text, kKeyboards[0]);
    text->SetContentOffset(text->MaximumContentOffset());
    ASSERT_GT(text->ContentOffset().y, 2000);
    text->SetText(c.after);
    EXPECT_GE(text->ContentOffset().y, 0);
    EXPECT_LE(text->ContentOffset().y, text->MaximumContentOffset().y);
    if (c.after.empty()) {
      EXPECT_EQ(text->ContentOffset(), Point());
    }
    if (c.editing) {
      ui.Type(u"new words");
      ExpectCaretInView(*text);
    }
    text->ResignFirstResponder();
    ui.Advance(kSlide + kScroll);
  }
}

class TableInsetTest : public KeyboardInsetTest {
 protected:
  TableInsetTest() {
    table->SetSource(source);
    table->ReloadData();
    ui.Window()->AddSubview(table);
    ui.Window()->AddSubview(field);
    ui.Pump();
  }
  Rect LastRow() const {
    const auto cell = table->CellForRow(ui::IndexPath::FromRowSection(19, 0));
    EXPECT_NE(cell, nullptr) << "the last row is in view";
    return cell ? uitest::UiHarness::FrameInWindow(*cell) : Rect();
  }

  std::shared_ptr<Rows> source = std::make_shared<Rows>(20);
  // The search screen's result table, from below its field to the tab bar.
  std::shared_ptr<ui::TableView> table =
      ui::View::Create<ui::TableView>(Rect(0, 110, 320, 568 - ui::TabBar::kHeight - 110));
  std::shared_ptr<ui::TextField> field = ui::View::Create<ui::TextField>(Rect(8, 51, 304, 31));
};

TEST_F(TableInsetTest, TheLastRowComesFullyAboveTheKeyboardAreaAtTheEndOfTheTable) {
  // The search screen's accessory bar: 30 points, its switch button at the left.
  const Keyboard keyboards[] = {{"computer's keyboard", 0, 30}, kKeyboards[0]};
  const struct {
    const char* name;
    bool wheel;
  } ways[] = {{"wheel", true}, {"drag", false}};
  for (const auto& keyboard : keyboards) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(keyboard.name) + ", " + way.name);
      Focus(*field, keyboard);
      ASSERT_LT(AreaTop(), uitest::UiHarness::FrameInWindow(*table).MaxY()) << "the area covers the table";
      if (way.wheel) {
        EXPECT_TRUE(ui.App().ScrollWheel({160, 300}, {0, 5000}));
      } else {
        // Above the area, where the table takes the finger.
        for (int i = 0; i < 6; ++i) ui.Pan(uitest::UiHarness::Line({160, 290}, {160, 120}, 10));
        ui.Advance(5);
      }
      EXPECT_EQ(LastRow().MaxY(), AreaTop());
      EXPECT_EQ(table->ContentOffset(), table->MaximumContentOffset());

      // Without the area, the last row ends at the table's bottom again.
      field->ResignFirstResponder();
      ui.Advance(kSlide + kScroll);
      EXPECT_EQ(LastRow().MaxY(), uitest::UiHarness::FrameInWindow(*table).MaxY());
      table->SetContentOffset(Point());
    }
  }
}

// A keyboard handed from one control to another in one turn moves no table's rows: the offset
// at the end stays where it was.
TEST_F(TableInsetTest, AKeyboardSwitchedInOneTurnLeavesTheRowsWhereTheyAre) {
  Focus(*field, {"accessory", 0, 30});
  ui.App().ScrollWheel({160, 300}, {0, 5000});
  const Point end = table->ContentOffset();
  ui.ClearAnimations();
  field->ResignFirstResponder();
  ASSERT_TRUE(field->BecomeFirstResponder());
  for (int frame = 0; frame < 30; ++frame) {
    ui.Advance(1.0 / 60);
    ASSERT_EQ(table->ContentOffset(), end) << "frame " << frame;
  }
}

// Scrolling a row to the bottom puts it above the area, not under it.
TEST_F(TableInsetTest, ARowSelectedAtTheBottomEndsAboveTheKeyboardArea) {
  Focus(*field, kKeyboards[0]);
  table->SelectRow(ui::IndexPath::FromRowSection(10, 0), false, ui::TableViewScrollPosition::Bottom);
  const auto cell = table->CellForRow(ui::IndexPath::FromRowSection(10, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*cell).MaxY(), AreaTop());
}

// A table taken out of the window (a tab switched away from) while it stands scrolled into the
// area's inset misses the area's going: it comes back inside its content, with no empty band.
TEST_F(TableInsetTest, ATableBackInTheWindowAfterTheAreaWentIsInsideItsContent) {
  Focus(*field, {"accessory", 0, 30});
  ui.App().ScrollWheel({160, 300}, {0, 5000});
  ASSERT_GT(table->ContentOffset().y, table->ContentSize().height - table->Bounds().Height());
  table->RemoveFromSuperview();
  field->ResignFirstResponder();
  ui.Advance(kSlide + kScroll);
  ui.Window()->AddSubview(table);
  ui.Pump();
  EXPECT_EQ(table->ContentOffset(), table->MaximumContentOffset());
  EXPECT_EQ(LastRow().MaxY(), uitest::UiHarness::FrameInWindow(*table).MaxY());
}

}  // namespace
