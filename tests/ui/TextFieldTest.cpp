// Text fields and text views taking typed text: one change per edit (typed, from an on-screen
// keyboard's own insert and delete calls, pasted, cut), none for text set in code or while
// composing, surrogate pairs kept whole, the caret's blink, select and select all, Return, no
// keyboard for a view that takes no typing, and the writing direction kept across an emptied text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;
using ui::TextRange;

// A field or a text view, with the texts its change handler saw.
struct Target {
  std::shared_ptr<ui::View> view;
  ui::TextInput* input;
  std::function<std::u16string()> text;
  std::function<void(std::u16string)> setText;
  std::vector<std::u16string> seen;
};

class TextInputTest : public ::testing::TestWithParam<bool> {
 protected:
  TextInputTest() {
    if (GetParam()) {
      auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
      target.view = view;
      target.input = view.get();
      target.text = [v = view.get()] { return v->Text(); };
      target.setText = [v = view.get()](std::u16string t) { v->SetText(std::move(t)); };
      view->Changed().Add([this, v = view.get()](ui::TextView&) { target.seen.push_back(v->Text()); });
    } else {
      auto field = ui::View::Create<ui::TextField>(Rect(0, 100, 320, 30));
      target.view = field;
      target.input = field.get();
      target.text = [f = field.get()] { return f->Text(); };
      target.setText = [f = field.get()](std::u16string t) { f->SetText(std::move(t)); };
      field->AddTarget(this, ui::ControlEvent::EditingChanged,
                       [this, f = field.get()](ui::Control&) { target.seen.push_back(f->Text()); });
    }
    ui.Window()->AddSubview(target.view);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }

  uitest::UiHarness ui;
  Target target;
};

TEST_P(TextInputTest, EveryEditFiresOnceAndTextSetInCodeNever) {
  target.setText(u"x");
  EXPECT_TRUE(target.seen.empty());
  ASSERT_TRUE(target.view->BecomeFirstResponder());
  ui.Type(u"ab");                       // a host key
  target.input->InsertText(u"\u0626");  // an on-screen key: the control's own insertion
  ui.TypeBackspace();
  target.input->DeleteBackward();
  ui::Pasteboard::General()->SetString(u"\u4E2D\u6587");
  ASSERT_TRUE(target.view->SendAction("paste:", nullptr));
  target.input->SetSelectedRange({0, 1});
  ASSERT_TRUE(target.view->SendAction("cut:", nullptr));
  target.setText(u"set");
  EXPECT_EQ(target.seen, (std::vector<std::u16string>{u"xab", u"xab\u0626", u"xab", u"xa",
                                                      u"xa\u4E2D\u6587", u"a\u4E2D\u6587"}));
  EXPECT_EQ(target.text(), u"set");
}

// A text of several lines pasted or set in code: the field keeps one line (each line break a
// space, "\r\n" one), the text view takes it as it is.
TEST_P(TextInputTest, ALineBreakPastedOrSetIsASpaceInAFieldAndALineBreakInAView) {
  const std::u16string lines = u"n 1: a word\n2: a sense\r\n3: a city\u2029end\r";
  const std::u16string flat = u"n 1: a word 2: a sense 3: a city end ";
  const bool view = GetParam();
  const struct {
    const char* name;
    std::function<void()> put;
  } cases[] = {
      {"pasted",
       [&] {
         target.setText(u"");
         ui::Pasteboard::General()->SetString(lines);
         ASSERT_TRUE(target.view->SendAction("paste:", nullptr));
       }},
      {"set in code", [&] { target.setText(lines); }},
  };
  ASSERT_TRUE(target.view->BecomeFirstResponder());
  for (const auto& c : cases) {
    c.put();
    EXPECT_EQ(target.text(), view ? lines : flat) << c.name;
    const int lineCount = target.input->Editor()->Measure().LineCount();
    if (view) {
      EXPECT_GT(lineCount, 1) << c.name;
    } else {
      EXPECT_EQ(lineCount, 1) << c.name;
    }
  }
}

TEST_P(TextInputTest, InsertReplacesTheSelectionAndDeleteTakesASurrogatePairWhole) {
  target.setText(u"a\U0001F600b");
  ASSERT_TRUE(target.view->BecomeFirstResponder());
  target.input->SetSelectedRange({3, 1});
  ui.TypeBackspace();
  EXPECT_EQ(target.text(), u"a\U0001F600");
  ui.TypeBackspace();
  EXPECT_EQ(target.text(), u"a");
  // A range that ends inside the pair is widened to it rather than split.
  target.setText(u"\U0001F600z");
  target.input->SetSelectedRange({0, 1});
  EXPECT_EQ(target.input->SelectedRange(), (TextRange{0, 2}));
  ui.Type(u"q");
  EXPECT_EQ(target.text(), u"qz");
  // Delete forward takes the pair after the caret whole too.
  target.setText(u"a\U0001F600b");
  target.input->SetSelectedRange({1, 0});
  EXPECT_TRUE(ui.TypeKeyCommand({ui::Key::DeleteForward, {}, ui::KeyModifier::None}));
  EXPECT_EQ(target.text(), u"ab");
  EXPECT_EQ(target.seen.size(), 4u);
}

TEST_P(TextInputTest, CompositionFiresNothingUntilCommittedOnce) {
  ASSERT_TRUE(target.view->BecomeFirstResponder());
  ui.SetMarkedText(u"n", {1, 0});
  ui.SetMarkedText(u"ni", {2, 0});
  EXPECT_EQ(target.input->MarkedTextRange(), (TextRange{0, 2}));
  EXPECT_TRUE(target.seen.empty());
  ui.Type(u"\u4F60");  // the input method commits its candidate
  EXPECT_EQ(target.seen, std::vector<std::u16string>{u"\u4F60"});
  EXPECT_FALSE(target.input->MarkedTextRange());
  EXPECT_EQ(target.input->SelectedRange(), (TextRange{1, 0})) << "after the committed text";
  // A composition taken away again leaves the text and fires nothing.
  ui.SetMarkedText(u"h", {1, 0});
  ui.SetMarkedText(u"", {0, 0});
  EXPECT_EQ(target.text(), u"\u4F60");
  EXPECT_EQ(target.seen.size(), 1u);
  // An input method's empty composition, with nothing marked, leaves a selection's text alone.
  target.input->SetSelectedRange({0, 1});
  ui.SetMarkedText(u"", {0, 0});
  EXPECT_EQ(target.text(), u"\u4F60");
  EXPECT_EQ(target.input->SelectedRange(), (TextRange{0, 1}));
  EXPECT_EQ(target.seen.size(), 1u);
}

TEST_P(TextInputTest, TheCaretBlinksAndHidesBehindTheSelectionThatSelectMakes) {
  target.setText(u"one two");
  ASSERT_TRUE(target.view->BecomeFirstResponder());
  const auto& editor = target.input->Editor();
  EXPECT_TRUE(editor->CaretVisible());
  ui.Advance(ui::TextEditor::kBlinkInterval + 0.05);
  EXPECT_FALSE(editor->CaretVisible());
  ui.Advance(ui::TextEditor::kBlinkInterval);
  EXPECT_TRUE(editor->CaretVisible());
  ui.Advance(ui::TextEditor::kBlinkInterval);
  ui.Type(u"s");  // typing shows it again at once
  EXPECT_TRUE(editor->CaretVisible());
  // Select takes the word before the caret; select all the whole text.
  target.input->SetSelectedRange({3, 0});
  ASSERT_TRUE(target.view->SendAction("select:", nullptr));
  EXPECT_EQ(target.input->SelectedRange(), (TextRange{0, 3}));
  EXPECT_FALSE(editor->CaretVisible());
  ASSERT_TRUE(target.view->SendAction("selectAll:", nullptr));
  EXPECT_EQ(target.input->SelectedRange(), (TextRange{0, 8}));
  EXPECT_FALSE(target.view->CanPerformAction("selectAll:", nullptr));
}

TEST_P(TextInputTest, NothingIsTypedWhileNotFirstResponder) {
  ui.Type(u"a");
  EXPECT_EQ(target.text(), u"");
  EXPECT_TRUE(target.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(FieldAndView, TextInputTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "TextView" : "TextField"; });

class ReturnDelegate : public ui::TextFieldDelegate {
 public:
  bool ShouldReturn(ui::TextField& field) override {
    ++asked;
    field.ResignFirstResponder();
    return false;
  }
  int asked = 0;
};

TEST(TextFieldTest, ReturnAsksTheDelegateAndInsertsNothing) {
  uitest::UiHarness ui;
  auto field = ui::View::Create<ui::TextField>(Rect(0, 100, 320, 30));
  auto delegate = std::make_shared<ReturnDelegate>();
  field->SetDelegate(delegate);
  int changes = 0;
  field->AddTarget(nullptr, ui::ControlEvent::EditingChanged, [&](ui::Control&) { ++changes; });
  ui.Window()->AddSubview(field);
  ui.Window()->MakeKeyAndVisible();
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Type(u"ab");
  ui.TypeReturn();
  EXPECT_EQ(field->Text(), u"ab");
  EXPECT_EQ(delegate->asked, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(field->IsFirstResponder());
}

TEST(TextViewTest, ReturnInsertsALineBreakAtTheCaret) {
  uitest::UiHarness ui;
  auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
  ui.Window()->AddSubview(view);
  ui.Window()->MakeKeyAndVisible();
  view->SetText(u"ab");
  ASSERT_TRUE(view->BecomeFirstResponder());
  view->SetSelectedRange({1, 0});
  ui.TypeReturn();
  EXPECT_EQ(view->Text(), u"a\nb");
  EXPECT_EQ(view->SelectedRange(), (TextRange{2, 0}));
}

TEST(TextViewTest, ADirectionSetThroughAPlaceholderSurvivesEmptyingTheText) {
  uitest::UiHarness ui;
  auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
  ui.Window()->AddSubview(view);
  ASSERT_EQ(view->BaseWritingDirection(), ui::WritingDirection::Natural);
  view->SetText(u".");
  const auto start = view->BeginningOfDocument();
  ASSERT_TRUE(start);
  const auto range = view->TextRangeFromPosition(*start, *start);
  ASSERT_TRUE(range);
  view->SetBaseWritingDirection(ui::WritingDirection::RightToLeft, *range);
  view->SetText(u"");
  EXPECT_EQ(view->BaseWritingDirection(), ui::WritingDirection::RightToLeft);
  EXPECT_FALSE(view->TextRangeFromPosition(0, 5)) << "past the end";
}

TEST(TextViewTest, EachParagraphKeepsTheDirectionSetForIt) {
  using ui::WritingDirection;
  using Directions = std::vector<WritingDirection>;
  constexpr auto kRtl = WritingDirection::RightToLeft;
  constexpr auto kLtr = WritingDirection::LeftToRight;
  constexpr auto kNatural = WritingDirection::Natural;
  uitest::UiHarness ui;
  auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
  ui.Window()->AddSubview(view);
  ui.Window()->MakeKeyAndVisible();
  view->SetText(u"one\ntwo\nthree");
  view->SetBaseWritingDirection(kRtl, {5, 0});
  EXPECT_EQ(view->BaseWritingDirection(0), kNatural);
  EXPECT_EQ(view->BaseWritingDirection(5), kRtl);
  EXPECT_EQ(view->BaseWritingDirection(9), kNatural);
  // The box lays out each paragraph in its own.
  EXPECT_EQ(view->Editor()->Style().paragraphDirections, (Directions{kNatural, kRtl, kNatural}));
  // A Return splits a paragraph into two of its direction; a Backspace over the break joins
  // the next one into it.
  ASSERT_TRUE(view->BecomeFirstResponder());
  view->SetSelectedRange({5, 0});
  ui.TypeReturn();
  ASSERT_EQ(view->Text(), u"one\nt\nwo\nthree");
  EXPECT_EQ(view->BaseWritingDirection(4), kRtl);
  EXPECT_EQ(view->BaseWritingDirection(6), kRtl);
  EXPECT_EQ(view->BaseWritingDirection(10), kNatural);
  EXPECT_EQ(view->Editor()->Style().paragraphDirections,
            (Directions{kNatural, kRtl, kRtl, kNatural}));
  view->SetSelectedRange({4, 0});
  ui.TypeBackspace();
  ASSERT_EQ(view->Text(), u"onet\nwo\nthree");
  EXPECT_EQ(view->BaseWritingDirection(0), kNatural);
  EXPECT_EQ(view->BaseWritingDirection(5), kRtl);
  EXPECT_EQ(view->BaseWritingDirection(8), kNatural);
  // A range over two paragraphs sets both.
  view->SetBaseWritingDirection(kLtr, {0, 6});
  EXPECT_EQ(view->BaseWritingDirection(0), kLtr);
  EXPECT_EQ(view->Editor()->Style().paragraphDirections, (Directions{kLtr, kLtr, kNatural}));
  EXPECT_EQ(view->BaseWritingDirection(100), kNatural) << "past the end: the last paragraph's";
  view->SetBaseWritingDirection(kRtl, {0, 100});
  EXPECT_EQ(view->BaseWritingDirection(0), kLtr) << "a range past the end is ignored";
  // Text set in code takes the first paragraph's throughout.
  view->SetText(u"a\nb");
  EXPECT_EQ(view->Editor()->Style().paragraphDirections, (Directions{kLtr, kLtr}));
}

// An edit takes the paragraphs' directions along: those wholly before and after it keep theirs,
// and what it made of the paragraph it began in (pieces, or one paragraph of those it joined)
// takes that one's; "\r\n" is one break. (Typed nothing: a backspace.)
TEST(TextViewTest, AnEditTakesTheParagraphsDirectionsAlong) {
  using Directions = std::vector<ui::WritingDirection>;
  constexpr auto L = ui::WritingDirection::LeftToRight;
  constexpr auto R = ui::WritingDirection::RightToLeft;
  const struct {
    const char* name;
    std::u16string text;
    Directions directions;
    ui::TextRange selected;
    std::u16string typed;
    std::u16string after;
    Directions expected;
  } cases[] = {
      {"a paste over two breaks", u"a\nb\nc", {L, R, L}, {1, 3}, u"x", u"axc", {L}},
      {"lines pasted at the start", u"a\nb", {L, R}, {0, 0}, u"p\nq\n", u"p\nq\na\nb",
       {L, L, L, R}},
      {"lines pasted over lines", u"a\nb\nc\nd", {L, R, L, R}, {1, 4}, u"x\ny", u"ax\ny\nd",
       {L, L, R}},
      {"a line feed after a carriage return", u"ab\rcd", {L, R}, {3, 0}, u"\n", u"ab\r\ncd",
       {L, R}},
      {"a carriage return before a line feed", u"ab\ncd", {R, L}, {2, 0}, u"\r", u"ab\r\ncd",
       {R, L}},
      {"a backspace joining the next into an empty one", u"a\n\nb", {L, R, L}, {3, 0}, u"",
       u"a\nb", {L, R}},
  };
  for (const auto& c : cases) {
    uitest::UiHarness ui;
    auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
    ui.Window()->AddSubview(view);
    ui.Window()->MakeKeyAndVisible();
    view->SetText(c.text);
    std::size_t start = 0;
    for (const ui::WritingDirection direction : c.directions) {
      view->SetBaseWritingDirection(direction, {start, 0});
      start = view->Text().find_first_of(u"\r\n", start);
      if (start == std::u16string::npos) break;
      start += view->Text().compare(start, 2, u"\r\n") == 0 ? 2u : 1u;
    }
    ASSERT_EQ(view->Editor()->Style().paragraphDirections, c.directions) << c.name;
    ASSERT_TRUE(view->BecomeFirstResponder());
    view->SetSelectedRange(c.selected);
    if (c.typed.empty()) {
      ui.TypeBackspace();
    } else {
      ui.Type(c.typed);
    }
    ASSERT_EQ(view->Text(), c.after) << c.name;
    EXPECT_EQ(view->Editor()->Style().paragraphDirections, c.expected) << c.name;
  }
}

TEST(TextViewTest, NotEditableTakesNoTypingButStaysSelectable) {
  uitest::UiHarness ui;
  auto view = ui::View::Create<ui::TextView>(Rect(0, 100, 320, 200));
  ui.Window()->AddSubview(view);
  ui.Window()->MakeKeyAndVisible();
  view->SetText(u"word");
  view->SetEditable(false);
  view->SetInputAccessoryView(ui::View::Create(Rect(0, 0, 320, 44)));
  ASSERT_TRUE(view->BecomeFirstResponder());
  ui.Advance(1);
  EXPECT_FALSE(ui::KeyboardArea::Shared().Visible()) << "nothing to type into: no keyboard";
  ui.Type(u"x");
  view->InsertText(u"y");
  EXPECT_EQ(view->Text(), u"word");
  EXPECT_FALSE(view->CanPerformAction("paste:", nullptr));
  EXPECT_FALSE(view->Editor()->CaretVisible());
}

}  // namespace
