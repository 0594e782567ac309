// An input method's composition in a text view, on the fixed-advance measurement: taken back
// with backspace it leaves the content size and the caret's following as they were before it;
// every other edit (a cut, a delete forward, a paste, a selection moved by key or by hand, a
// caret put inside the composition or at its end) ends it first, decided as it stands, and tells
// the input method to drop it, so that the marked range stays on the composed characters; the
// method's own commit tells it nothing; a random mix of them holds that throughout.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/ui/EndedCompositions.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;
using ui::TextRange;

class CompositionTest : public ::testing::Test {
 public:
  CompositionTest() {
    view_ = ui::View::Create<ui::TextView>(Rect(10, 40, 300, 120));
    ui_.Window()->AddSubview(view_);
    ui_.Window()->MakeKeyAndVisible();
    ui_.Pump();
    EXPECT_TRUE(view_->BecomeFirstResponder());
    ui_.Pump();
  }
  ui::TextEditor& Editor() { return *view_->Editor(); }
  void Key(ui::Key key) { ui_.TypeKeyCommand(ui::KeyCommand{key, {}, ui::KeyModifier::None}); }
  void Perform(const char* selector) { view_->ActionFor(selector)(nullptr); }

  uitest::UiHarness ui_;
  std::shared_ptr<ui::TextView> view_;
};

// An input method may turn its composition into another of the same length: the selection stays
// where it was, yet the text's lines changed, and the content follows them.
TEST_F(CompositionTest, ACompositionChangedWithinItsLengthMovesTheContent) {
  std::u16string lines;
  for (int i = 0; i < 12; ++i) lines += u"line\n";
  view_->SetText(lines);
  view_->SetSelectedRange({lines.size(), 0});
  ui_.Pump();
  ui_.SetMarkedText(u"nn", {2, 0});
  const ui::Size composed = view_->ContentSize();
  ui_.SetMarkedText(u"n\n", {2, 0});
  EXPECT_EQ(view_->SelectedRange(), (TextRange{lines.size() + 2, 0}));
  EXPECT_GT(view_->ContentSize().height, composed.height) << "the content kept the old lines";
}

TEST_F(CompositionTest, ACompositionTakenBackLeavesTheContentAndTheCaretFollowed) {
  std::u16string lines;
  for (int i = 0; i < 12; ++i) lines += u"line\n";
  view_->SetText(lines);
  view_->SetSelectedRange({lines.size(), 0});
  ui_.Pump();
  const ui::Size before = view_->ContentSize();

  // A composition long enough to wrap over several lines, then backspaced away.
  ui_.SetMarkedText(std::u16string(200, u'n'), {200, 0});
  EXPECT_GT(view_->ContentSize().height, before.height);
  ui_.TypeBackspace();
  EXPECT_EQ(view_->Text(), lines);
  EXPECT_FALSE(view_->MarkedTextRange());
  EXPECT_EQ(view_->ContentSize(), before) << "the content keeps the composition's height";

  // The caret is followed again: to the top, and back to the end.
  view_->SetSelectedRange({0, 0});
  EXPECT_EQ(view_->ContentOffset().y, 0);
  view_->SetSelectedRange({lines.size(), 0});
  EXPECT_GT(view_->ContentOffset().y, 0) << "the caret at the end is followed";
}

TEST_F(CompositionTest, EditsBesideTheInputMethodEndTheCompositionFirst) {
  struct Case {
    const char* name;
    std::function<void(CompositionTest&)> edit;
    std::u16string text;  // after the edit
  };
  const std::vector<Case> cases = {
      // "one two " with "abc" composed after it, the whole text selected by hand, then cut.
      {"a cut of everything",
       [](CompositionTest& t) {
         t.Editor().SetSelectedRange({0, 11});
         t.Perform("cut:");
       },
       u""},
      {"a delete forward at the start",
       [](CompositionTest& t) {
         t.Editor().SetSelectedRange({0, 0});
         t.Key(ui::Key::DeleteForward);
       },
       u"ne two abc"},
      {"a paste at the start",
       [](CompositionTest& t) {
         ui::Pasteboard::General()->SetString(u"X");
         t.Editor().SetSelectedRange({0, 0});
         t.Perform("paste:");
       },
       u"Xone two abc"},
      {"Home", [](CompositionTest& t) { t.Key(ui::Key::Home); }, u"one two abc"},
      {"a tap's caret", [](CompositionTest& t) { t.Editor().SetSelectedRange({4, 0}); },
       u"one two abc"},
      // As on the phone, a caret put by hand in the composition decides it where it stands.
      {"a caret at its end", [](CompositionTest& t) { t.Editor().SetSelectedRange({11, 0}); },
       u"one two abc"},
      {"a caret inside it", [](CompositionTest& t) { t.Editor().SetSelectedRange({9, 0}); },
       u"one two abc"},
      {"a selection inside it", [](CompositionTest& t) { t.Editor().SetSelectedRange({9, 1}); },
       u"one two abc"},
  };
  for (const Case& c : cases) {
    view_->SetText(u"one two ");
    ui_.SetMarkedText(u"abc", {3, 0});
    ASSERT_EQ(view_->MarkedTextRange(), (TextRange{8, 3})) << c.name;
    const std::uint64_t ended = ui::EndedCompositions::Count();
    c.edit(*this);
    EXPECT_EQ(view_->Text(), c.text) << c.name;
    EXPECT_FALSE(view_->MarkedTextRange()) << c.name << ": the composition ended";
    EXPECT_FALSE(Editor().Box()->MarkedRange()) << c.name << ": no underline";
    EXPECT_EQ(ui::EndedCompositions::Count(), ended + 1) << c.name << ": the input method is told";
    // The input method's next composition goes where the caret is, replacing nothing else.
    const std::u16string was = view_->Text();
    const TextRange selected = view_->SelectedRange();
    ui_.SetMarkedText(u"z", {1, 0});
    EXPECT_EQ(view_->Text(),
              was.substr(0, selected.location) + u"z" + was.substr(selected.End())) << c.name;
  }

  // The input method's own commit and its own emptied composition end nothing behind its back.
  const std::uint64_t ended = ui::EndedCompositions::Count();
  ui_.CommitMarkedText();
  ui_.SetMarkedText(u"q", {1, 0});
  ui_.SetMarkedText(u"", {0, 0});
  EXPECT_EQ(ui::EndedCompositions::Count(), ended);
  // Editing that ends decides it, as a moved caret does.
  const std::u16string was = view_->Text();
  const std::size_t caret = view_->SelectedRange().location;
  ui_.SetMarkedText(u"r", {1, 0});
  view_->ResignFirstResponder();
  EXPECT_EQ(view_->Text(), was.substr(0, caret) + u"r" + was.substr(caret));
  EXPECT_FALSE(view_->MarkedTextRange());
  EXPECT_EQ(ui::EndedCompositions::Count(), ended + 1);
}

// Typing, compositions (updated, committed, backspaced), cuts, deletes, pastes and moves in a
// random order: the marked range stays inside the text and on the characters composed last.
TEST_F(CompositionTest, ARandomMixOfEditsKeepsTheMarkedRangeOnTheComposedText) {
  std::mt19937 random(41);
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
  std::u16string composed;
  ui::Pasteboard::General()->SetString(u"pasted\nline");
  for (int step = 0; step < 3000; ++step) {
    const std::size_t size = view_->Text().size();
    switch (pick(9)) {
      case 0: ui_.Type(u"ab"); break;
      case 1:
        composed = std::u16string(1 + pick(3), static_cast<char16_t>(u'k' + pick(5)));
        ui_.SetMarkedText(composed, {pick(composed.size()), 0});
        break;
      case 2: ui_.CommitMarkedText(); break;
      case 3: ui_.TypeBackspace(); break;
      case 4: Key(ui::Key::DeleteForward); break;
      case 5: {
        const std::size_t from = pick(size);
        Editor().SetSelectedRange({from, pick(size - from)});
        Perform("cut:");
        break;
      }
      case 6: Perform("paste:"); break;
      case 7: Editor().SetSelectedRange({pick(size), 0}); break;
      case 8: Key(pick(1) ? ui::Key::Left : ui::Key::End); break;
      default: ui_.TypeReturn(); break;
    }
    const auto marked = view_->MarkedTextRange();
    if (!marked) continue;
    ASSERT_LE(marked->End(), view_->Text().size()) << "step " << step;
    // A backspace in the composition takes its last character.
    const std::u16string shown = view_->Text().substr(marked->location, marked->length);
    ASSERT_TRUE(composed.starts_with(shown)) << "step " << step;
    composed = shown;
    ASSERT_EQ(Editor().Box()->MarkedRange(), marked) << "step " << step;
  }
}

}  // namespace
