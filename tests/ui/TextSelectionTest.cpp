// Selecting by touch in text views (long press, drag by words, the page's pan when the finger
// moves first, Shift and an arrow after it), the shared edit menu (the chain's answers, titles
// read after the questions, its place near the top, choosing by a tap, hiding), the edit
// shortcuts, the pasteboard and the keyboard area.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::TextRange;

// A page that performs four actions of its own, as the entry page does.
class SelectablePage : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;
  // Resolves a selector to a bound action. The page's four selectors are tried first; anything
  // else falls through to ScrollView, so the toolkit's own actions still resolve on the page.
  Action ActionFor(std::string_view selector) override {
    // Selectors keep their trailing colon and must match the menu items the fixture installs
    // exactly. An item whose selector is not in this table is not found here and is passed on to
    // ScrollView.
    static constexpr ActionEntry<SelectablePage> kActions[] = {{"mypinyin:", &SelectablePage::Pinyin},
                                                     {"mycopy:", &SelectablePage::Copy},
                                                     {"mysearch:", &SelectablePage::Search},
                                                     {"mydefine:", &SelectablePage::Define}};
    // FindAction gives back an empty action when no entry matches, and the if relies on that
    // testing false.
    if (auto action = FindAction(*this, kActions, selector)) return action;
    return ui::ScrollView::ActionFor(selector);
  }
  // Each action only records its selector. The tests compare performed with the expected list to
  // see which item reached the page through the responder chain, and how many times.
  void Pinyin(const void*) { performed.push_back("mypinyin:"); }
  void Copy(const void*) { performed.push_back("mycopy:"); }
  void Search(const void*) { performed.push_back("mysearch:"); }
  void Define(const void*) { performed.push_back("mydefine:"); }
  std::vector<std::string> performed;
};

// A definition view: refuses everything but the page's four and titles the first item while it
// is asked about it.
class DefinitionView : public ui::TextView {
 public:
  using ui::TextView::TextView;
  bool CanBecomeFirstResponder() const override { return true; }
  // Answers by prefix without the colon, so "mycopy:" matches "mycopy". For the four, the answer
  // comes from TextView's own rule. Asking about the pinyin item also sets the first menu item's
  // title to pinyin. The menu reads titles after asking, so an empty pinyin leaves that item out
  // of the shown menu.
  bool CanPerformAction(std::string_view selector, const void* sender) override {
    for (std::string_view mine : {"mypinyin", "mycopy", "mysearch", "mydefine"}) {
      if (selector.starts_with(mine)) {
        // Relies on the menu's first item being the pinyin item, as the fixture installs it. With
        // no items installed, front() would have no element.
        if (mine == "mypinyin") ui::MenuController::Shared().MenuItems().front()->SetTitle(pinyin);
        return ui::TextView::CanPerformAction(selector, sender);
      }
    }
    // Every other selector is refused, so cut:, copy: and selectAll: never show for a definition.
    // Only the page's items can appear.
    return false;
  }
  std::u16string pinyin;
};

class SelectionTest : public ::testing::Test {
 protected:
  // The page is 2000 points tall inside a 500-point frame, so it can scroll vertically. The
  // definition is read-only and does not scroll, so a drag in it moves the page. The window is
  // pumped once before the menu items are installed.
  SelectionTest() {
    page->SetContentSize({320, 2000});
    page->AddSubview(definition);
    definition->SetEditable(false);
    definition->SetScrollEnabled(false);
    ui.Window()->AddSubview(page);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
    // Order matters: DefinitionView titles front(), so the pinyin item must come first. Its title
    // starts empty and is filled only while the chain is asked.
    ui::MenuController::Shared().SetMenuItems(
        {std::make_shared<ui::MenuItem>(u"", "mypinyin:"),
         std::make_shared<ui::MenuItem>(u"copy", "mycopy:"),
         std::make_shared<ui::MenuItem>(u"search", "mysearch:"),
         std::make_shared<ui::MenuItem>(u"define", "mydefine:")});
  }

  // A point of the text view, in the screen, on the index's caret.
  Point PointAt(std::size_t index) { return PointAt(*definition, index); }
  // Takes the caret rectangle from the editor's own layout and converts it to window coordinates
  // (a null view means the window). Moving one point past the caret's middle puts the point in the
  // character that starts at the index, not on the boundary before it.
  static Point PointAt(const ui::TextView& view, std::size_t index) {
    const auto& editor = view.Editor();
    const Rect caret = editor->Measure().CaretRect(index);
    const Rect inWindow = editor->ConvertRectToView(caret, nullptr);
    return {inWindow.MidX() + 1, inWindow.MidY()};
  }

  // Holds for 0.6 s, past the half-second threshold tested below, so the press selects a word.
  // Each drag point is then one frame (1/60 s) after the last. The finger lifts at the last drag
  // point, or where it went down when there is no drag.
  void LongPress(Point at, std::vector<Point> drag = {}) {
    ui.TouchDown(at);
    ui.Advance(0.6);
    for (const Point& p : drag) {
      ui.TouchMove(p);
      ui.Advance(1.0 / 60);
    }
    ui.TouchUp(drag.empty() ? at : drag.back());
  }

  // Members are built in declaration order, so the harness exists before the page and the
  // definition are created. The views are destroyed before it.
  uitest::UiHarness ui;
  // The page starts 20 points down the window. A point inside the page is therefore 20 points
  // lower in the window than in the page.
  std::shared_ptr<SelectablePage> page = ui::View::Create<SelectablePage>(Rect(0, 20, 320, 500));
  std::shared_ptr<DefinitionView> definition =
      ui::View::Create<DefinitionView>(Rect(10, 200, 298, 120));
};

TEST_F(SelectionTest, ALongPressSelectsTheWordUnderTheFingerInEachScript) {
  struct Case {
    std::u16string text;
    std::size_t pressed;
    TextRange word;
  };
  // In the mixed case the two emoji are surrogate pairs at indices 2–5 and the space is at 6, so
  // "word" is {7, 4} and index 8 lies inside it. The Chinese case takes its expected range from
  // WordRangeAt itself, so the press must agree with the measurement's word breaks. Each other
  // case presses a character inside its second word.
  const std::vector<Case> cases = {
      {u"one two three", 5, {4, 3}},
      {u"\u0626\u0627\u062A \u0628\u0627\u0644\u0627", 6, {4, 4}},
      {u"\u6211\u4EEC\u5B66\u4E60\u4E2D\u6587", 5, ui::TextMeasurement::WordRangeAt(u"\u6211\u4EEC\u5B66\u4E60\u4E2D\u6587", 5)},
      {u"a \U0001F600\U0001F600 word", 8, {7, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    definition->SetText(c.text);
    LongPress(PointAt(c.pressed));
    EXPECT_EQ(definition->SelectedRange(), c.word);
    // The definition starts 220 points down the window, which leaves room above the selection. The
    // menu's bottom must then be at or above the selection's top.
    ASSERT_TRUE(ui::MenuController::Shared().MenuVisible());
    const auto menu = ui::MenuController::Shared().MenuView();
    ASSERT_NE(menu, nullptr);
    const Rect selection = definition->Editor()->ConvertRectToView(
        definition->Editor()->SelectionBounds(), nullptr);
    EXPECT_LE(uitest::UiHarness::FrameInWindow(*menu).MaxY(), selection.MinY());
    // Clearing the selection to an empty range must also hide the menu. This leaves a clean state
    // for the next case.
    definition->SetSelectedRange({0, 0});
    EXPECT_FALSE(ui::MenuController::Shared().MenuVisible()) << "an empty range hides the menu";
  }
}

// Holding 0.45 s selects nothing, and exactly 0.5 s selects "two" (three characters). The
// one-second pause keeps the second press from counting as a second tap.
TEST_F(SelectionTest, APressSelectsAfterHalfASecondExactlyAndNotBefore) {
  definition->SetText(u"one two three");
  for (const double held : {0.45, 0.5}) {
    SCOPED_TRACE(held);
    ui.TouchDown(PointAt(5));
    ui.Advance(held);
    ui.TouchUp(PointAt(5));
    EXPECT_EQ(definition->SelectedRange().length, held < 0.5 ? 0u : 3u);
    ui.Advance(1);
  }
}

// Starts in "one" (0–2) and drags into "three" (8–12). The selection grows by whole words to {0,
// 13}. A drag in the same press selects instead of panning, so the page's offset stays at zero.
TEST_F(SelectionTest, DraggingInTheSamePressExtendsByWords) {
  definition->SetText(u"one two three four");
  LongPress(PointAt(1), {PointAt(9), PointAt(10)});
  EXPECT_EQ(definition->SelectedRange(), (TextRange{0, 13}));
  EXPECT_EQ(page->ContentOffset(), (Point{0, 0}));
}

// Each case starts from "two" = {4, 3}, anchored at 4 with the far end at 7. Shift+Right moves the
// far end to 8, giving {4, 4}, and Shift+Left moves it to 6, giving {4, 2}. Four lefts take it
// 7→6→5→4→3, past the anchor, giving {3, 1}. End takes it to 13, giving {4, 9}. Right without
// Shift collapses to a caret at 7.
TEST_F(SelectionTest, ShiftAndAnArrowMoveTheFarEndOfAWordSelection) {
  definition->SetText(u"one two three");
  using ui::Key;
  const auto shift = [](Key key) { return ui::KeyCommand{key, {}, ui::KeyModifier::Shift}; };
  const struct {
    const char* name;
    std::vector<ui::KeyCommand> keys;
    TextRange range;
  } cases[] = {
      {"right", {shift(Key::Right)}, {4, 4}},
      {"left", {shift(Key::Left)}, {4, 2}},
      {"left across the start",
       {shift(Key::Left), shift(Key::Left), shift(Key::Left), shift(Key::Left)},
       {3, 1}},
      {"end", {shift(Key::End)}, {4, 9}},
      {"right without shift", {ui::KeyCommand{Key::Right, {}, ui::KeyModifier::None}}, {7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LongPress(PointAt(5));
    ASSERT_EQ(definition->SelectedRange(), (TextRange{4, 3}));
    // Every key command must be handled for the case to count.
    for (const auto& key : c.keys) EXPECT_TRUE(ui.TypeKeyCommand(key));
    EXPECT_EQ(definition->SelectedRange(), c.range);
    definition->SetSelectedRange({0, 0});
  }
}

// This view sits at the page's top, 20 points down the window, so there is no room above its
// selection. The menu must go below the selection and stay inside the window's sides.
TEST_F(SelectionTest, NearTheTopTheMenuLiesBelowTheSelectionAndItsButtonsTakeTaps) {
  auto top = ui::View::Create<DefinitionView>(Rect(10, 0, 298, 120));
  top->SetEditable(false);
  top->SetScrollEnabled(false);
  top->SetText(u"one two three");
  top->pinyin = u"yi";
  page->AddSubview(top);
  ui.Pump();
  LongPress(PointAt(*top, 5));
  ASSERT_EQ(top->SelectedRange(), (TextRange{4, 3}));
  auto& menu = ui::MenuController::Shared();
  ASSERT_TRUE(menu.MenuVisible());
  const auto view = menu.MenuView();
  ASSERT_NE(view, nullptr);
  // The menu view must be shown in the application's own window.
  EXPECT_EQ(view->Window(), ui.Window().get());
  const Rect selection =
      top->Editor()->ConvertRectToView(top->Editor()->SelectionBounds(), nullptr);
  const Rect shown = uitest::UiHarness::FrameInWindow(*view);
  EXPECT_GE(shown.MinY(), selection.MaxY()) << "no room above it";
  EXPECT_GE(shown.MinY(), 20);
  EXPECT_GE(shown.MinX(), 0);
  EXPECT_LE(shown.MaxX(), ui.Window()->Bounds().Width());
  // A tap on the shown button performs its action through the chain.
  const auto& actions = menu.ShownActions();
  // The menu's buttons are laid out in the order of ShownActions. The index of "mysearch:"
  // therefore picks its button among the menu view's subviews.
  const auto at = std::find(actions.begin(), actions.end(), "mysearch:");
  ASSERT_NE(at, actions.end());
  const auto button = view->Subviews().at(static_cast<std::size_t>(at - actions.begin()));
  const Rect tapped = uitest::UiHarness::FrameInWindow(*button);
  // The tap must reach the page through the responder chain once, and the menu hides after the
  // item is chosen.
  ui.Tap({tapped.MidX(), tapped.MidY()});
  EXPECT_EQ(page->performed, std::vector<std::string>{"mysearch:"});
  EXPECT_FALSE(menu.MenuVisible());
}

// The first long press asks the chain while pinyin is set, so all four items show in installed
// order. Choose returns true only for an action that is shown.
TEST_F(SelectionTest, TheMenuShowsOnlyWhatTheChainAcceptsAndTitlesReadAfterTheQuestions) {
  definition->SetText(u"\u4E2D\u6587 text");
  definition->pinyin = u"zhongwen";
  LongPress(PointAt(0));
  auto& menu = ui::MenuController::Shared();
  EXPECT_EQ(menu.ShownActions(),
            (std::vector<std::string>{"mypinyin:", "mycopy:", "mysearch:", "mydefine:"}));
  ASSERT_TRUE(menu.Choose("mysearch:"));
  EXPECT_EQ(page->performed, std::vector<std::string>{"mysearch:"});
  EXPECT_FALSE(menu.MenuVisible());

  // An empty title leaves its item out.
  definition->pinyin.clear();
  // Pressed again after the title is emptied, the menu asks again and rereads the titles, so the
  // pinyin item drops out.
  LongPress(PointAt(0));
  EXPECT_EQ(menu.ShownActions(),
            (std::vector<std::string>{"mycopy:", "mysearch:", "mydefine:"}));
}

// A double tap selects the word under the finger and shows the menu, as a long press does: the
// page's items for a definition, the toolkit's for editable text.
TEST_F(SelectionTest, ADoubleTapSelectsTheWordAndShowsTheMenu) {
  // These two are added to the window directly, not to the page. Only the definition is in the
  // page's responder chain.
  auto editable = ui::View::Create<ui::TextView>(Rect(0, 360, 320, 60));
  auto field = ui::View::Create<ui::TextField>(Rect(0, 440, 320, 30));
  ui.Window()->AddSubview(editable);
  ui.Window()->AddSubview(field);
  // Same as PointAt, but measured in the field's editor.
  const auto fieldPoint = [&](std::size_t index) {
    const auto& editor = field->Editor();
    const Rect caret = editor->ConvertRectToView(editor->Measure().CaretRect(index), nullptr);
    return Point{caret.MidX() + 1, caret.MidY()};
  };
  const struct {
    const char* name;
    ui::TextInput* input;
    std::function<Point()> at;
    std::vector<std::string> shown;
  } cases[] = {
      {"a definition", definition.get(), [&] { return PointAt(5); },
       {"mycopy:", "mysearch:", "mydefine:"}},
      {"an editable text view", editable.get(), [&] { return PointAt(*editable, 5); },
       {"cut:", "copy:", "selectAll:"}},
      {"a field", field.get(), [&] { return fieldPoint(5); }, {"cut:", "copy:", "selectAll:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    definition->SetText(u"one two three");
    editable->SetText(u"one two three");
    field->SetText(u"one two three");
    ui.Pump();
    const Point at = c.at();
    // A touch that begins with a tap count of 2 stands for the second tap of a double tap. Lifting
    // after 0.05 s keeps it well short of a long press.
    ui.App().BeginTouch(at, ui.Now(), 2);
    ui.Advance(0.05);
    ui.App().EndTouch(at, ui.Now());
    ui.Pump();
    // Index 5 lies in "two", which spans {4, 3}, for all three kinds of input.
    EXPECT_EQ(c.input->SelectedRange(), (TextRange{4, 3}));
    auto& menu = ui::MenuController::Shared();
    ASSERT_TRUE(menu.MenuVisible());
    EXPECT_EQ(menu.ShownActions(), c.shown);
    ASSERT_NE(menu.MenuView(), nullptr);
    const auto& editor = *c.input->Editor();
    const Rect selection = editor.ConvertRectToView(editor.SelectionBounds(), nullptr);
    EXPECT_LE(uitest::UiHarness::FrameInWindow(*menu.MenuView()).MaxY(), selection.MinY());
    // Hides the menu, ends editing and clears the definition's selection. The next case then
    // starts with nothing selected and no first responder.
    menu.SetMenuVisible(false, false);
    ui.Window()->EndEditing(true);
    definition->SetSelectedRange({0, 0});
    ui.Advance(1);  // the next touch is no second tap of this one
  }
}

// Installs no custom items, so only the toolkit's items can show. paste: is refused while the
// pasteboard is empty and offered once it holds a string.
TEST_F(SelectionTest, AnEditableViewOffersTheToolkitsItemsFirst) {
  auto plain = ui::View::Create<ui::TextView>(Rect(0, 300, 320, 100));
  ui.Window()->AddSubview(plain);
  plain->SetText(u"alpha beta");
  ui::MenuController::Shared().SetMenuItems({});
  EXPECT_FALSE(plain->CanPerformAction("paste:", nullptr)) << "nothing to paste yet";
  ui::Pasteboard::General()->SetString(u"x");
  // The point lies inside "alpha" in the plain view, which spans 300–400 in the window. The long
  // press selects {0, 5}, and copy: puts "alpha" on the pasteboard.
  ui.TouchDown({20, 330});
  ui.Advance(0.6);
  ui.TouchUp({20, 330});
  EXPECT_EQ(ui::MenuController::Shared().ShownActions(),
            (std::vector<std::string>{"cut:", "copy:", "paste:", "selectAll:"}));
  ASSERT_TRUE(ui::MenuController::Shared().Choose("copy:"));
  EXPECT_EQ(ui::Pasteboard::General()->String(), std::optional<std::u16string>(u"alpha"));
}

TEST_F(SelectionTest, ATouchElsewhereHidesTheMenuUnlessItChangedTheMenuItself) {
  definition->SetText(u"one two");
  LongPress(PointAt(1));
  ASSERT_TRUE(ui::MenuController::Shared().MenuVisible());
  // (160, 450) is below the definition (220–340 in the window) and outside the menu, so the tap
  // hides the menu.
  ui.Tap({160, 450});
  EXPECT_FALSE(ui::MenuController::Shared().MenuVisible());
  // A tap in the text itself puts its selection away too.
  LongPress(PointAt(1));
  ASSERT_TRUE(ui::MenuController::Shared().MenuVisible());
  // The wait keeps this tap from counting as a second tap of the long press.
  ui.Advance(1);
  ui.Tap(PointAt(5));
  EXPECT_EQ(definition->SelectedRange().length, 0u);
  EXPECT_FALSE(ui::MenuController::Shared().MenuVisible());

  // A control whose tap shows the menu keeps it shown.
  auto toggle = ui::Button::WithType(ui::ButtonType::Custom);
  toggle->SetFrame(Rect(0, 500, 320, 30));
  ui.Window()->AddSubview(toggle);
  // The button's handler points the menu at the button and shows it during this very tap. Hiding
  // on a touch elsewhere must not undo a change the touch made itself.
  toggle->AddTarget(nullptr, ui::ControlEvent::TouchUpInside, [&](ui::Control&) {
    auto& menu = ui::MenuController::Shared();
    menu.SetTargetRect(toggle->Bounds(), toggle);
    menu.SetMenuVisible(true, false);
  });
  ui.Tap({100, 515});
  EXPECT_TRUE(ui::MenuController::Shared().MenuVisible());
}

TEST_F(SelectionTest, AVerticalDragBeforeTheLongPressScrollsThePage) {
  definition->SetText(u"one two three");
  // The finger moves 80 points up in eight steps before the long-press delay passes. The page
  // pans, and no word is selected or menu shown.
  ui.Pan(uitest::UiHarness::Line(PointAt(1), {PointAt(1).x, PointAt(1).y - 80}, 8));
  EXPECT_GT(page->ContentOffset().y, 0);
  EXPECT_EQ(definition->SelectedRange().length, 0u);
  EXPECT_FALSE(ui::MenuController::Shared().MenuVisible());
}

TEST_F(SelectionTest, EditShortcutsAreActionsThroughTheChain) {
  auto first = ui::View::Create<ui::TextField>(Rect(0, 460, 320, 30));
  auto second = ui::View::Create<ui::TextField>(Rect(0, 500, 320, 30));
  ui.Window()->AddSubview(first);
  ui.Window()->AddSubview(second);
  first->SetText(u"\u0626\u0627\u062A");
  ASSERT_TRUE(first->BecomeFirstResponder());
  // Builds a shortcut with no special key: just the character with Control held.
  const auto ctrl = [](char16_t c) {
    return ui::KeyCommand{ui::Key::None, std::u16string(1, c), ui::KeyModifier::Control};
  };
  // Select all and copy in the first field, then paste into the second, which must end with the
  // same text.
  EXPECT_TRUE(ui.TypeKeyCommand(ctrl(u'a')));
  EXPECT_TRUE(ui.TypeKeyCommand(ctrl(u'c')));
  ASSERT_TRUE(second->BecomeFirstResponder());
  EXPECT_TRUE(ui.TypeKeyCommand(ctrl(u'v')));
  EXPECT_EQ(second->Text(), u"\u0626\u0627\u062A");
  ASSERT_TRUE(first->BecomeFirstResponder());
  // Select all is refused when everything is already selected, so the call reports unhandled. Cut
  // empties the field, and a second cut with nothing selected is refused.
  EXPECT_FALSE(ui.TypeKeyCommand(ctrl(u'a'))) << "all of it is still selected";
  EXPECT_TRUE(ui.TypeKeyCommand(ctrl(u'x')));
  EXPECT_EQ(first->Text(), u"");
  EXPECT_FALSE(ui.TypeKeyCommand(ctrl(u'x'))) << "nothing selected to cut";
}

// String() reads the UTF-8 plain-text value, and the HTML value stays separate under its own type.
// SetString with false stores the text without a report. The count of 2 therefore comes from the
// two SetValue calls.
TEST(PasteboardTest, PlainTextIsTheStringAndOtherTypesStayApart) {
  uitest::UiHarness ui;
  auto board = ui::Pasteboard::General();
  EXPECT_FALSE(board->String());
  int changes = 0;
  board->Changed().Add([&](ui::Pasteboard&) { ++changes; });
  board->SetValue(u"\u0626\u0627\u062A", ui::Pasteboard::kTypeUtf8PlainText);
  board->SetValue(u"<b>x</b>", "text/html");
  EXPECT_EQ(board->String(), std::optional<std::u16string>(u"\u0626\u0627\u062A"));
  EXPECT_EQ(board->ValueForType("text/html"), std::optional<std::u16string>(u"<b>x</b>"));
  board->SetString(u"quiet", false);
  EXPECT_EQ(board->String(), std::optional<std::u16string>(u"quiet"));
  EXPECT_EQ(changes, 2);
}

// Where the menu stands for a target rectangle (in the window): above it when it has room
// there, else below it, never over it while either side has room, and always a margin inside
// the screen's sides and above the keyboard area.
TEST(MenuPlacementTest, TheMenuStandsBesideItsTargetAndAMarginInsideTheScreen) {
  // kInside means the menu may overlap its target, so only the margins are checked for it.
  enum Side { kAbove, kBelow, kInside };
  const struct {
    const char* name;
    Rect target;
    bool keyboard;  // an input view 216 points high at the bottom
    Side side;
  } cases[] = {
      {"a field below a bar", {8, 71, 304, 31}, false, kAbove},
      {"a selection in the middle", {120, 300, 60, 20}, false, kAbove},
      {"a selection at the top", {40, 30, 60, 20}, false, kBelow},
      {"a selection with just the room above it", {40, 50, 60, 20}, false, kAbove},
      {"a selection at the right edge", {290, 300, 30, 20}, false, kAbove},
      {"a selection at the left edge", {0, 300, 24, 20}, false, kAbove},
      {"a selection at the top over the keyboard", {40, 30, 60, 20}, true, kBelow},
      {"a selection taller than the room", {40, 30, 240, 530}, false, kInside},
      {"a selection running under the keyboard", {40, 30, 240, 400}, true, kInside},
      {"a selection scrolled partly off the top", {40, -200, 240, 260}, false, kBelow},
  };
  constexpr double kMargin = ui::MenuController::kMargin;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own harness, field and keyboard choice.
    uitest::UiHarness ui;
    auto field = ui::View::Create<ui::TextField>(Rect(0, 100, 320, 30));
    field->SetText(u"word");
    ui.Window()->AddSubview(field);
    ui.Window()->MakeKeyAndVisible();
    // The input view is set before the field becomes first responder, because it is read at that
    // moment.
    if (c.keyboard) field->SetInputView(ui::View::Create(Rect(0, 0, 320, 216)));
    ASSERT_TRUE(field->BecomeFirstResponder());
    // Lets the keyboard area finish sliding in before the menu is placed against it.
    ui.Advance(1);
    auto& menu = ui::MenuController::Shared();
    menu.SetTargetRect(c.target, ui.Window());
    menu.SetMenuVisible(true, false);
    ASSERT_NE(menu.MenuView(), nullptr);
    ASSERT_NE(menu.MenuView()->Window(), nullptr);
    const Rect shown = uitest::UiHarness::FrameInWindow(*menu.MenuView());
    const Rect screen = ui.Window()->Bounds();
    // The menu must stay a margin above the keyboard area's top when there is one, or above the
    // screen's bottom otherwise.
    const double bottom = c.keyboard ? ui::KeyboardArea::Shared().Frame().MinY() : screen.MaxY();
    EXPECT_GE(shown.MinX(), kMargin);
    EXPECT_LE(shown.MaxX(), screen.MaxX() - kMargin);
    EXPECT_GE(shown.MinY(), kMargin);
    EXPECT_LE(shown.MaxY(), bottom - kMargin);
    switch (c.side) {
      case kAbove:
        EXPECT_LE(shown.MaxY(), c.target.MinY());
        // Above means directly above: the menu's bottom is within kGap (plus one point) of the
        // target's top.
        EXPECT_GE(shown.MaxY(), c.target.MinY() - ui::MenuController::kGap - 1) << "next to it";
        break;
      case kBelow:
        // The lower limit is clamped at the window's top for a target running off it. For {40,
        // -200, 240, 260} the target's bottom is 60, so the menu must start at 60 or lower.
        EXPECT_GE(shown.MinY(), std::max(c.target.MaxY(), 0.0));
        break;
      case kInside:
        break;
    }
    // Pointing at the target across: centred on it where the screen's sides allow.
    const double centred = c.target.MidX() - shown.Width() / 2;
    EXPECT_DOUBLE_EQ(shown.MinX(), std::clamp(centred, kMargin, screen.MaxX() - kMargin - shown.Width()));
  }
}

// The computer's clipboard as the window gives it: the source is asked at every read, so a paste
// gets what another program copied last, also before anything was copied here, and its text is
// kept without a change report that would hand it back to the clipboard.
TEST(PasteboardTest, TheTextSourceIsAskedAtEveryReadAndItsTextKeptQuietly) {
  uitest::UiHarness ui;
  auto board = ui::Pasteboard::General();
  std::optional<std::u16string> clipboard = u"copied elsewhere";
  int asked = 0;
  int changes = 0;
  // The source counts each time it is asked and hands back whatever the clipboard holds at that
  // moment, including nothing.
  board->SetTextSource([&] {
    ++asked;
    return clipboard;
  });
  // Copies each reported change back into the clipboard. A report caused by reading the source
  // would raise changes and feed the source its own text.
  board->Changed().Add([&](ui::Pasteboard& changed) {
    ++changes;
    clipboard = changed.ValueForType(ui::Pasteboard::kTypeUtf8PlainText);  // as the window does
  });

  auto field = ui::View::Create<ui::TextField>(Rect(0, 100, 320, 30));
  ui.Window()->AddSubview(field);
  ui.Window()->MakeKeyAndVisible();
  ASSERT_TRUE(field->BecomeFirstResponder());
  const ui::KeyCommand paste{ui::Key::None, u"v", ui::KeyModifier::Control};
  // The paste gets the source's text, though nothing was copied here.
  EXPECT_TRUE(ui.TypeKeyCommand(paste));
  EXPECT_EQ(field->Text(), u"copied elsewhere");
  EXPECT_GT(asked, 0);

  const struct {
    const char* name;
    std::optional<std::u16string> outside;  // what another program left on the clipboard
    std::optional<std::u16string> read;
  } cases[] = {
      {"a newer copy elsewhere", u"second", u"second"},
      {"the same text again", u"second", u"second"},
      // Its owner ended, or it holds no text: there is nothing to paste, not an older text.
      {"the clipboard emptied", std::nullopt, std::nullopt},
      {"a copy elsewhere after that", u"third", u"third"},
  };
  // Each read follows the clipboard as it is now. When it is empty the read is empty too, not the
  // text read before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard = c.outside;
    EXPECT_EQ(board->String(), c.read);
  }
  EXPECT_EQ(changes, 0) << "what the source gave went back to it";

  // A plain SetString reports once, and the handler puts the text on the clipboard. The source
  // then gives the same text back.
  board->SetString(u"copied here");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(board->String(), std::optional<std::u16string>(u"copied here"));
  // With the source removed, reads give the stored text and the clipboard is no longer asked.
  board->SetTextSource(nullptr);
  clipboard = u"not asked";
  EXPECT_EQ(board->String(), std::optional<std::u16string>(u"copied here"));
}

class KeyboardAreaTest : public ::testing::Test {
 protected:
  KeyboardAreaTest() {
    ui.Window()->AddSubview(field);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  // Bars are only 100 wide. The tests expect 320, so the keyboard area stretches what it shows to
  // the screen's width.
  static std::shared_ptr<ui::View> Bar(double height) {
    return ui::View::Create<ui::View>(Rect(0, 0, 100, height));
  }
  uitest::UiHarness ui;
  std::shared_ptr<ui::TextField> field = ui::View::Create<ui::TextField>(Rect(0, 100, 320, 30));
};

TEST_F(KeyboardAreaTest, TheInputViewShowsWithItsAccessoryAndChangesShowAfterBecomingFirstAgain) {
  const auto keyboard = Bar(216);
  const auto accessory = Bar(30);
  field->SetInputView(keyboard);
  field->SetInputAccessoryView(accessory);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  const auto& area = ui::KeyboardArea::Shared();
  ASSERT_TRUE(area.Visible());
  EXPECT_EQ(area.ShownInputView(), keyboard);
  // The area is the keyboard plus the accessory, 216 + 30 = 246 points high, at the bottom of the
  // 568-point screen, so it starts at 322. The accessory sits on top at 322 and the keyboard at
  // 352.
  EXPECT_EQ(area.Frame(), Rect(0, 568 - 246, 320, 246));
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*keyboard), Rect(0, 568 - 216, 320, 216));
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*accessory), Rect(0, 568 - 246, 320, 30));
  // The area's window stays below alert level, and showing it does not take key status from the
  // application's window.
  EXPECT_LT(area.AreaWindow()->WindowLevel(), ui::Window::kLevelAlert);
  EXPECT_EQ(ui.App().KeyWindow(), ui.Window()) << "the application's window stays key";

  const auto other = Bar(200);
  // Changing the input view while the field is first responder shows nothing new. Only after
  // resigning and becoming first again is the new view shown, and the old one removed from its
  // superview.
  field->SetInputView(other);
  EXPECT_EQ(area.ShownInputView(), keyboard) << "read when the field becomes first";
  field->ResignFirstResponder();
  ASSERT_TRUE(field->BecomeFirstResponder());
  EXPECT_EQ(area.ShownInputView(), other);
  EXPECT_EQ(keyboard->Superview(), nullptr);

  // After resigning and one full slide, the area is not visible and its window is hidden.
  field->ResignFirstResponder();
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  EXPECT_FALSE(area.Visible());
  EXPECT_TRUE(area.AreaWindow()->Hidden());
}

TEST_F(KeyboardAreaTest, AFieldThatBecomesFirstWhileTheAreaSlidesAwayKeepsIt) {
  // From one field to the next: the first one's area slides away as the next one's comes.
  auto next = ui::View::Create<ui::TextField>(Rect(0, 200, 320, 30));
  ui.Window()->AddSubview(next);
  field->SetInputAccessoryView(Bar(30));
  const auto accessory = Bar(44);
  next->SetInputAccessoryView(accessory);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  field->ResignFirstResponder();
  // Half a slide in, the area is still leaving. The next field takes it over, so it ends visible
  // with that field's 44-point accessory at 568 − 44 = 524.
  ui.Advance(ui::KeyboardArea::kSlideDuration / 2);
  ASSERT_TRUE(next->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration * 2);
  const auto& area = ui::KeyboardArea::Shared();
  EXPECT_TRUE(area.Visible());
  EXPECT_FALSE(area.AreaWindow()->Hidden());
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*accessory), Rect(0, 568 - 44, 320, 44));
}

TEST_F(KeyboardAreaTest, WithoutAnInputViewOnlyTheAccessoryDocksAtTheBottom) {
  const auto accessory = Bar(30);
  field->SetInputAccessoryView(accessory);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  const auto& area = ui::KeyboardArea::Shared();
  // With no input view the area shows only the accessory, docked at 568 − 30 = 538.
  EXPECT_EQ(area.ShownInputView(), nullptr);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*accessory), Rect(0, 538, 320, 30));
  // Touches above the area still reach the application.
  ui.Tap({100, 115});
  EXPECT_TRUE(field->IsFirstResponder());
  EXPECT_EQ(ui.App().VisibleWindows().back(), area.AreaWindow());
}

// Nothing stands for the phone's keyboard, which would have covered a tab bar: the accessory
// alone stands above the bar and leaves its items to the touch; a keyboard still covers it.
TEST_F(KeyboardAreaTest, WithATabBarAtTheBottomTheAccessoryAloneDocksAboveIt) {
  int selected = -1;
  // The bar sits at the screen's bottom, its height being kHeight. The accessory must dock
  // directly above it instead of at 538.
  const auto bar = ui::View::Create<ui::TabBar>(Rect(0, 568 - ui::TabBar::kHeight, 320, ui::TabBar::kHeight));
  bar->SetItems({std::make_shared<ui::TabBarItem>(u"one", nullptr, 0), std::make_shared<ui::TabBarItem>(u"two", nullptr, 1)});
  bar->SetOnSelect([&](std::size_t index) { selected = static_cast<int>(index); });
  ui.Window()->AddSubview(bar);
  const auto accessory = Bar(30);
  field->SetInputAccessoryView(accessory);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*accessory), Rect(0, bar->Frame().MinY() - 30, 320, 30));
  ui.Tap({40, 568 - 8});  // the first item's title, where the accessory stood before
  EXPECT_EQ(selected, 0);

  const auto keyboard = Bar(216);
  // With a 216-point keyboard set and the field made first again, the keyboard is shown at the
  // screen's bottom, over the bar.
  field->SetInputView(keyboard);
  field->ResignFirstResponder();
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*keyboard), Rect(0, 568 - 216, 320, 216));
}

}  // namespace

namespace {

TEST_F(KeyboardAreaTest, AFlexibleInputViewKeepsItsHeightWhenTheAreaGrowsToHoldIt) {
  // Accessory alone first, then a keyboard that stretches with its container (all six flexible
  // bits): the area grows before the keyboard joins it, so nothing autoresizes it.
  const auto accessory = Bar(44);
  // The accessory alone comes first, so the area is 44 high before the keyboard joins it.
  field->SetInputAccessoryView(accessory);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  const auto keyboard = Bar(216);
  keyboard->SetAutoresizingMask(63);
  field->SetInputView(keyboard);
  // The new input view is read only when the field becomes first again, hence resigning first. The
  // keyboard must keep its 216 height, which puts the accessory at 568 − 260 = 308.
  field->ResignFirstResponder();
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Advance(ui::KeyboardArea::kSlideDuration);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*keyboard), Rect(0, 568 - 216, 320, 216));
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*accessory), Rect(0, 568 - 260, 320, 44));
}

}  // namespace
