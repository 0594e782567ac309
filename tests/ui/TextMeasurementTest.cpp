// Text measurement as the toolkit sees it without a renderer: the fixed-advance stand-in (sizes,
// lines, carets and hits in UTF-16 indices that never split a surrogate pair), ICU's word
// ranges, and the views that size themselves by it (views, labels, alerts).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedAdvanceTextMeasurement.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextMeasurement.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::TextMeasurement;
using ui::TextRange;

// Ten points a character, 24 a line.
ui::TextStyle Style(int lines, double width = 0) {
  return ui::TextStyle{ui::Font::System(20), ui::TextAlignment::Left, lines, width};
}

TEST(WordRangeTest, WordsOfUyghurEnglishAndChinese) {
  // "kitab oqu" (read a book) in letters and in the presentation forms the converter shapes.
  const std::u16string letters = u"\u0643\u0649\u062A\u0627\u0628 \u0626\u0648\u0642\u06C7";
  const std::u16string shaped = u"\uFEDB\uFBE9\uFE97\uFE8E\uFE8F \uFE8B\uFEEE\uFED8\uFBD8";
  const std::u16string english = u"Read the book, please.";
  // "we study Chinese": ICU's dictionary splits it into we / study / Chinese.
  const std::u16string chinese = u"\u6211\u4EEC\u5B66\u4E60\u4E2D\u6587";
  struct Case {
    const std::u16string* text;
    std::size_t index;
    TextRange word;
  };
  const std::vector<Case> cases = {
      {&letters, 2, {0, 5}},   {&letters, 5, {0, 5}},  // inside the word, at its end
      {&letters, 7, {6, 4}},   {&shaped, 1, {0, 5}},   {&shaped, 9, {6, 4}},
      {&shaped, 99, {6, 4}},                            // past the end: the last word
      {&english, 6, {5, 3}},   {&english, 13, {9, 4}},  // at the comma: the word before it
      {&english, 14, {14, 0}},                          // a space after punctuation: no word
      {&chinese, 0, {0, 2}},   {&chinese, 3, {2, 2}},  {&chinese, 5, {4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ns::Utf16ToUtf8(*c.text) + " @" + std::to_string(c.index));
    const TextRange word = TextMeasurement::WordRangeAt(*c.text, c.index);
    EXPECT_EQ(word.location, c.word.location);
    EXPECT_EQ(word.length, c.word.length);
  }
  EXPECT_EQ(TextMeasurement::WordRangeAt(u"", 3), (TextRange{0, 0}));
}

TEST(FixedAdvanceTest, LinesSizesAndCarets) {
  const ui::FixedAdvanceTextMeasurement measure;
  // 12 characters at 10 points in 55 points: five to a line, broken after the space.
  const auto wrapped = measure.Layout(u"abc defghijk", Style(0, 55));
  EXPECT_EQ(wrapped->LineCount(), 3);  // "abc ", "defgh", "ijk"
  EXPECT_EQ(wrapped->Size(), (ui::Size{50, 72}));
  EXPECT_EQ(measure.Layout(u"abc defghijk", Style(2, 55))->LineCount(), 2);
  EXPECT_EQ(measure.Layout(u"abc\ndefghijk", Style(1, 55))->Size(), (ui::Size{55, 48}));
  EXPECT_EQ(wrapped->CaretRect(5), (ui::Rect(9, 24, 2, 24)));
  EXPECT_EQ(wrapped->IndexAtPoint({16, 30}), 6u);
  EXPECT_EQ(wrapped->IndexAtPoint({999, 999}), 12u);

  // A surrogate pair is one character: carets, hits and moves step over it whole.
  const std::u16string pair = u"a\U0001D400b";
  const auto laid = measure.Layout(pair, Style(1));
  EXPECT_EQ(laid->Size().width, 30);
  EXPECT_EQ(laid->CaretRect(2), laid->CaretRect(1));
  EXPECT_EQ(laid->IndexAtPoint({21, 5}), 3u);
  EXPECT_EQ(laid->MoveCaretVisually(1, true), 3u);
  EXPECT_EQ(laid->MoveCaretVisually(3, false), 1u);
  EXPECT_EQ(laid->MoveCaretVisually(4, true), 4u);
  EXPECT_EQ(laid->SelectionRects({1, 2}), (std::vector<ui::Rect>{ui::Rect(10, 0, 10, 24)}));

  // Natural alignment follows the base direction.
  ui::TextStyle rtl = Style(1, 100);
  rtl.alignment = ui::TextAlignment::Natural;
  rtl.baseDirection = ui::WritingDirection::RightToLeft;
  EXPECT_EQ(measure.Layout(u"abc", rtl)->CaretRect(0).X(), 69);
}

class MeasuredViewsTest : public testing::Test {
 protected:
  uitest::UiHarness ui;
};

TEST_F(MeasuredViewsTest, ViewsAndLabelsFitTheirContent) {
  auto plain = ui::View::Create(ui::Rect(5, 6, 70, 80));
  plain->SizeToFit();
  EXPECT_EQ(plain->Frame(), ui::Rect(5, 6, 70, 80));  // a plain view keeps its size

  ui::Label label(ui::Rect(5, 6, 55, 10));
  label.SetFont(ui::Font::System(20));
  label.SetText(u"abc defghijk");
  EXPECT_EQ(label.SizeThatFits({0, 0}), (ui::Size{120, 24}));
  label.SetNumberOfLines(0);
  label.SizeToFit();
  EXPECT_EQ(label.Frame(), ui::Rect(5, 6, 50, 72));
  EXPECT_FALSE(label.Opaque());
  label.SetText(u"");
  EXPECT_EQ(label.SizeThatFits({100, 100}), (ui::Size{0, 0}));

  // Shrinking to fit: 12 characters in 60 points want a font of 10 points, but not below the
  // minimum; a text that fits keeps its font, and so does a label that does not adjust. One
  // label through every change, each shown in the font it asks for at once.
  struct Step {
    const char* name;
    std::function<void(ui::Label&)> act;
    double size;
  };
  const std::vector<Step> steps = {
      {"shrinking", [](ui::Label& l) { l.SetAdjustsFontSizeToFitWidth(true); }, 10},
      {"a minimum above", [](ui::Label& l) { l.SetMinimumFontSize(14); }, 14},
      {"a text that fits", [](ui::Label& l) { l.SetText(u"abcdef"); }, 20},
      {"the long text again", [](ui::Label& l) { l.SetText(u"abcdefghijkl"); }, 14},
      {"the minimum lowered", [](ui::Label& l) { l.SetMinimumFontSize(4); }, 10},
      {"not adjusting", [](ui::Label& l) { l.SetAdjustsFontSizeToFitWidth(false); }, 20},
      {"adjusting again, twice as wide",
       [](ui::Label& l) {
         l.SetAdjustsFontSizeToFitWidth(true);
         l.SetFrame(ui::Rect(0, 0, 120, 30));
       },
       20},
      {"a larger font", [](ui::Label& l) { l.SetFont(ui::Font::System(40)); }, 20},
      {"two lines", [](ui::Label& l) { l.SetNumberOfLines(2); }, 40},
  };
  ui::Label shrinking(ui::Rect(0, 0, 60, 30));
  shrinking.SetFont(ui::Font::System(20));
  shrinking.SetText(u"abcdefghijkl");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(shrinking);
    const ui::Size bounds = shrinking.Bounds().size;
    EXPECT_DOUBLE_EQ(shrinking.TextStyleIn(bounds).font.PointSize(), step.size);
    // What is drawn is laid out in that font.
    const double drawn = shrinking.MeasuredIn(bounds).Size().width;
    EXPECT_DOUBLE_EQ(drawn, ui::TextMeasurement::Measure(shrinking.Text(), shrinking.TextStyleIn(bounds)).width);
    // Above its minimum, a label that shrinks shows its whole text.
    if (shrinking.AdjustsFontSizeToFitWidth() && shrinking.NumberOfLines() == 1 &&
        step.size > shrinking.MinimumFontSize()) {
      EXPECT_LE(drawn, bounds.width);
    }
  }
}

TEST_F(MeasuredViewsTest, AlertMessagesGetTheHeightTheirLinesNeed) {
  // The message is 14 points: 7 a character, 16.8 a line, 34 characters in the alert's 238.
  const std::u16string word34(34, u'x');
  struct Case {
    std::u16string message;
    int lines;
  };
  const std::vector<Case> cases = {
      {u"One line.", 1},
      {word34 + word34 + u"x", 3},  // wrapped
      {u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    auto alert = ui::View::Create<ui::AlertView>(u"Title", c.message, nullptr, u"OK",
                                                 std::vector<std::u16string>{});
    alert->Show();
    std::shared_ptr<ui::Label> message;
    for (const auto& subview : alert->Subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(subview);
      if (label && label->Text() == c.message) message = label;
    }
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Frame().Height(), std::ceil(16.8 * c.lines));
    EXPECT_GE(alert->ButtonAtIndex(0)->Frame().Y(), message->Frame().MaxY());
    EXPECT_EQ(alert->Bounds().Height(), alert->ButtonAtIndex(0)->Frame().MaxY());
    alert->DismissWithClickedButtonIndex(0, false);
  }
}

TEST_F(MeasuredViewsTest, ATextBoxIsAsTallAsItsLinesAndOneLineWhenEmpty) {
  ui::TextBox box(ui::Rect(0, 0, 55, 10));
  ui::TextStyle style = box.Style();
  style.font = ui::Font::System(20);
  box.SetStyle(style);
  box.SetText(u"abc defghijk");
  EXPECT_EQ(box.SizeThatFits({55, 0}), (ui::Size{55, 72}));
  box.SetText(u"");
  EXPECT_EQ(box.SizeThatFits({55, 0}), (ui::Size{55, 24}));
}

}  // namespace
