// Keyboard input through the application, the path the desktop window takes: to the key window's
// first responder, to a modal alert's window while it is shown, marked text kept apart until it
// is committed, and key commands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/ui/TextProbe.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Rect;
using ui::TextRange;
using uitest::TextProbe;

// Each test builds a fresh harness whose window holds the probe field, is made key and visible,
// and is pumped once, so key input has a key window before any test types; the field starts
// without first responder status.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    ui.Window()->AddSubview(field);
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }

  // The alerts built here carry only a message and the single button title passed, which the tests
  // reach as button index 0.
  std::shared_ptr<ui::AlertView> MakeAlert() {
    return ui::View::Create<ui::AlertView>(std::nullopt, u"Message", nullptr, u"OK",
                                           std::vector<std::u16string>{});
  }

  uitest::UiHarness ui;
  // Declared after ui, so it is created after the harness and before the constructor body adds it
  // to the harness window.
  std::shared_ptr<TextProbe> field = ui::View::Create<TextProbe>(Rect(0, 100, 320, 30));
};

TEST_F(InputTest, TypingReachesTheFirstResponderOnly) {
  ui.Type(u"a");
  EXPECT_EQ(field->text, u"") << "nobody is first responder yet";
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Type(u"ab");
  ui.Type(u"\u0626\u0627");
  ui.TypeBackspace();
  ui.TypeReturn();
  // Traced: "ab", then two code units, the backspace drops the last of them, and the return
  // appends a newline; the "a" typed with no responder is not kept for later.
  EXPECT_EQ(field->text, u"ab\u0626\n");
  // Each entry is the text as it stood before a backspace, so one backspace gives one entry.
  EXPECT_EQ(field->deletes, std::vector<std::u16string>{u"ab\u0626\u0627"});
  // One change per input event, not per character: two Type calls, one backspace and one return;
  // the typing before BecomeFirstResponder counts none.
  EXPECT_EQ(field->changes, 4);
}

TEST_F(InputTest, AnAlertIsKeyWhileShownAndHandsTheKeyBack) {
  ASSERT_TRUE(field->BecomeFirstResponder());
  const auto alert = MakeAlert();
  alert->Show();
  ASSERT_NE(alert->Window(), nullptr);
  EXPECT_EQ(ui.App().KeyWindow().get(), alert->Window());
  // A responder in the alert's window takes what is typed; the field under it hears nothing.
  auto inAlert = ui::View::Create<TextProbe>(Rect(0, 0, 10, 10));
  alert->Window()->AddSubview(inAlert);
  ASSERT_TRUE(inAlert->BecomeFirstResponder());
  ui.Type(u"x");
  ui.TypeReturn();
  ui.TypeBackspace();
  // "x", then the return's newline, then the backspace removing that newline again.
  EXPECT_EQ(inAlert->text, u"x");
  EXPECT_EQ(field->text, u"");
  EXPECT_EQ(field->changes, 0);

  ui.TapAlertButton(*alert, 0);
  // The field keeps its first responder status in the main window while the alert is shown, so
  // typing reaches it again without a new BecomeFirstResponder call.
  EXPECT_EQ(ui.App().KeyWindow(), ui.Window());
  ui.Type(u"y");
  ui.TypeReturn();
  EXPECT_EQ(field->text, u"y\n");
  EXPECT_EQ(inAlert->text, u"x");
}

TEST_F(InputTest, AlertsDismissedOutOfOrderGiveTheKeyBackToTheWindow) {
  const auto first = MakeAlert();
  const auto second = MakeAlert();
  first->Show();
  second->Show();
  EXPECT_EQ(ui.App().KeyWindow().get(), second->Window());
  // Dismissing the lower alert leaves the top one key; only once the last alert goes does the key
  // return to the main window.
  first->DismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(ui.App().KeyWindow().get(), second->Window());
  second->DismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(ui.App().KeyWindow(), ui.Window());
}

TEST_F(InputTest, MarkedTextStaysApartUntilItIsCommitted) {
  using Step = std::function<void(uitest::UiHarness&)>;
  const struct {
    const char* what;
    std::u16string before;
    std::vector<Step> steps;
    std::u16string text;
    // Absent when no composition is in progress; otherwise the marked part's place in the whole
    // text.
    std::optional<TextRange> marked;
    // Absolute in the whole text: in "composing" the mark starts at 1, so the in-mark selection
    // {1, 1} becomes {2, 1}.
    TextRange selection;
    // Composing counts no change, and a commit counts one even when the settled "abc" replaces the
    // marked "ab"; the last case clamps {5, 3} to the mark's end {2, 0}.
    int changes;
  } cases[] = {
      {"composing",
       u"x",
       {[](auto& h) { h.SetMarkedText(u"\u0626", {1, 0}); },
        [](auto& h) { h.SetMarkedText(u"\u0626\u0627", {1, 1}); }},
       u"x\u0626\u0627",
       TextRange{1, 2},
       {2, 1},
       0},
      {"committed by unmarking",
       u"x",
       {[](auto& h) { h.SetMarkedText(u"ab", {2, 0}); }, [](auto& h) { h.CommitMarkedText(); }},
       u"xab",
       std::nullopt,
       {3, 0},
       1},
      {"committed by the text the input method settled on",
       u"x",
       {[](auto& h) { h.SetMarkedText(u"ab", {2, 0}); }, [](auto& h) { h.Type(u"abc"); }},
       u"xabc",
       std::nullopt,
       {4, 0},
       1},
      {"cancelled by empty marked text",
       u"x",
       {[](auto& h) { h.SetMarkedText(u"ab", {2, 0}); }, [](auto& h) { h.SetMarkedText(u"", {}); }},
       u"x",
       std::nullopt,
       {1, 0},
       0},
      {"empty marked text with none marked changes nothing",
       u"x",
       {[](auto& h) { h.SetMarkedText(u"", {}); }, [](auto& h) { h.CommitMarkedText(); }},
       u"x",
       std::nullopt,
       {1, 0},
       0},
      {"a selection past the marked text is cut to its end",
       u"",
       {[](auto& h) { h.SetMarkedText(u"ab", {5, 3}); }},
       u"ab",
       TextRange{0, 2},
       {2, 0},
       0},
  };
  ASSERT_TRUE(field->BecomeFirstResponder());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Marked is cleared and changes zeroed so nothing from the previous case carries over; the
    // field stays first responder across all cases.
    field->marked.reset();
    field->text = c.before;
    // Caret at the end of the old text, so for "x" the marked text goes in at location 1.
    field->selection = {c.before.size(), 0};
    field->changes = 0;
    for (const auto& step : c.steps) step(ui);
    EXPECT_EQ(field->text, c.text);
    EXPECT_EQ(field->marked, c.marked);
    EXPECT_EQ(field->selection, c.selection);
    EXPECT_EQ(field->changes, c.changes);
  }
}

TEST_F(InputTest, KeyCommandsGoToTheFirstResponder) {
  // A non-character key with Shift and a character key with Control; TypeKeyCommand returns
  // whether a responder took the command, and the field records both in order.
  const ui::KeyCommand left{ui::Key::Left, {}, ui::KeyModifier::Shift};
  const ui::KeyCommand copy{ui::Key::None, u"c", ui::KeyModifier::Control};
  EXPECT_FALSE(ui.TypeKeyCommand(left)) << "nobody to take it";
  ASSERT_TRUE(field->BecomeFirstResponder());
  EXPECT_TRUE(ui.TypeKeyCommand(left));
  EXPECT_TRUE(ui.TypeKeyCommand(copy));
  EXPECT_EQ(field->commands, (std::vector<ui::KeyCommand>{left, copy}));
}

}  // namespace
