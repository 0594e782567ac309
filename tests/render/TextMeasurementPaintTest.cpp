// The toolkit's text measurement answered by pango: what a view measures through ui is what the
// renderer draws (wrapped Uyghur at the entry page's width, a label shrunk to fit, carets and hits
// in UTF-16 indices across surrogate pairs and Chinese, selections across a change of direction),
// alerts sized by it, text boxes with a marked range (an input method's composition underlined
// while it lasts, also after it changed within its length, and not after its commit), and the
// fonts system-font text falls back to.

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextMeasurement.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

class TextMeasurementPaintTest : public PaintFixture {};

std::shared_ptr<ui::Label> AddMeasuredLabel(ui::View& parent, const ui::Rect& frame, std::u16string text,
                                    ui::Font font) {
  auto label = ui::View::Create<ui::Label>(frame);
  label->SetText(std::move(text));
  label->SetFont(std::move(font));
  parent.AddSubview(label);
  return label;
}

TEST_F(TextMeasurementPaintTest, WrappedUyghurIsAsTallAsMeasuredAtTheEntryWidth) {
  auto root = Root(320, 300);
  auto label = AddMeasuredLabel(*root, ui::Rect(10, 10, 298, 25), UyghurParagraph(), AppFont(18));
  label->SetNumberOfLines(0);
  label->SetTextAlignment(ui::TextAlignment::Right);
  label->SizeToFit();
  const double height = label->Frame().Height();
  const auto measured = ui::TextMeasurement::Installed()->Layout(
      label->Text(), label->TextStyleIn(ui::Size{298, 0}));
  EXPECT_EQ(label->Frame().Width(), measured->Size().width);
  EXPECT_LE(label->Frame().Width(), 298);
  EXPECT_EQ(height, measured->Size().height);
  ASSERT_GE(measured->LineCount(), 3);
  // Drawn in a frame of exactly that height, no line is left out and the ink fills it.
  const render::TextLayout drawn(label->Text(), label->TextStyleIn(label->Bounds().size));
  EXPECT_EQ(drawn.LineCount(), measured->LineCount());
  const auto ink = InkBounds(Paint(*root), root->Bounds(), kWhite);
  ASSERT_TRUE(ink);
  const double lineHeight = height / measured->LineCount();
  EXPECT_GE(ink->MinY(), 10);
  EXPECT_LE(ink->MaxY(), 10 + height + 2);  // the font's deepest descenders reach a little past
  EXPECT_GT(ink->Height(), height - lineHeight / 2);
}

TEST_F(TextMeasurementPaintTest, AShrinkingLabelFitsItsWidthWithoutBeingCut) {
  auto root = Root(320, 60);
  const std::u16string text = u"uyghurche-englizche-xenzuche lughet we imla tekshurush";
  auto label = AddMeasuredLabel(*root, ui::Rect(10, 10, 298, 40), text, ui::Font::System(24));
  label->SetAdjustsFontSizeToFitWidth(true);
  label->SetMinimumFontSize(8);
  const ui::TextStyle style = label->TextStyleIn(label->Bounds().size);
  ASSERT_LT(style.font.PointSize(), 24);
  EXPECT_GE(style.font.PointSize(), 8);
  ui::TextStyle uncut = style;
  uncut.width = 0;
  const ui::Size size = ui::TextMeasurement::Measure(text, uncut);
  EXPECT_LE(size.width, 298);
  EXPECT_GT(size.width, 298 * 0.9);  // not much smaller than it needs to be
  const auto ink = InkBounds(Paint(*root), root->Bounds(), kWhite);
  ASSERT_TRUE(ink);
  EXPECT_LE(ink->MaxX(), 10 + 298 + 1);
  EXPECT_GE(ink->Width(), size.width - 4);  // the whole text, no ellipsis in place of its end
}

TEST_F(TextMeasurementPaintTest, CaretsAndHitsAreInUtf16IndicesAcrossPairsAndChinese) {
  const auto measurement = ui::TextMeasurement::Installed();
  const ui::TextStyle style{ui::Font::System(20)};
  // A pair (mathematical bold A) between Latin letters, and Chinese after them.
  const std::u16string text = u"a\U0001D400b\u8BCD\u5178\u5B66";
  const auto laid = measurement->Layout(text, style);
  EXPECT_EQ(laid->CaretRect(2), laid->CaretRect(1));  // inside the pair: its start
  std::vector<std::size_t> stops = {0, 1, 3, 4, 5, 6, 7};
  double previous = -1;
  for (const std::size_t index : stops) {
    SCOPED_TRACE(index);
    const ui::Rect caret = laid->CaretRect(index);
    EXPECT_GT(caret.MidX(), previous);
    EXPECT_EQ(caret.Width(), ui::MeasuredText::kCaretWidth);
    previous = caret.MidX();
    // A point just right of a caret's insertion point hits that point.
    EXPECT_EQ(laid->IndexAtPoint({caret.MidX() + 1, caret.MidY()}), index);
  }
  // Chinese characters have one advance: the carets between them stand evenly.
  EXPECT_NEAR(laid->CaretRect(5).MidX() - laid->CaretRect(4).MidX(),
              laid->CaretRect(6).MidX() - laid->CaretRect(5).MidX(), 0.01);
  EXPECT_NEAR(laid->CaretRect(7).MidX(), laid->Size().width, 0.01);
  EXPECT_EQ(laid->MoveCaretVisually(1, true), 3u);
  EXPECT_EQ(laid->MoveCaretVisually(3, false), 1u);
  EXPECT_EQ(laid->MoveCaretVisually(7, true), 7u);

  // What is drawn lies between the first caret and the last.
  auto root = Root(300, 40);
  AddMeasuredLabel(*root, ui::Rect(0, 0, 300, 40), text, ui::Font::System(20));
  const auto ink = InkBounds(Paint(*root), root->Bounds(), kWhite);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->MinX(), laid->CaretRect(0).MidX() - 1);
  EXPECT_LE(ink->MaxX(), laid->CaretRect(7).MidX() + 1);
}

// The horizontal extent of a range of a laid-out text.
struct Extent {
  double minX;
  double maxX;
};
Extent ExtentOf(const ui::MeasuredText& laid, ui::TextRange range) {
  Extent extent{1e9, -1e9};
  for (const ui::Rect& rect : laid.SelectionRects(range)) {
    extent.minX = std::min(extent.minX, rect.MinX());
    extent.maxX = std::max(extent.maxX, rect.MaxX());
  }
  return extent;
}

TEST_F(TextMeasurementPaintTest, ALabelsParagraphsTakeTheDirectionOfTheirFirstStrongCharacter) {
  // The word stands between its guillemets in its own language's order: in a right-to-left text
  // the text's first part is at the right.
  const std::u16string shaped = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");
  const std::u16string plain = u"\u0643\u0649\u062A\u0627\u0628";
  const std::u16string rest = u"\u0644\u06C7\u063A\u06D5\u062A";
  struct Case {
    const char* what;
    std::u16string text;
    std::size_t wordStart;  // the word, its guillemets before and after it
    std::size_t wordLength;
    bool rightToLeft;
  };
  const Case cases[] = {
      // A title converted, put in its format and converted again as a sheet draws it.
      {"sheet title", u"\u200F\u00AB\u200F" + shaped + u"\u00BB", 3, shaped.size(), true},
      {"format around a converted word", u"\u00AB\u200F" + shaped + u"\u00BB", 2, shaped.size(),
       true},
      {"mail subject", u"\u00AB" + plain + u"\u00BB - " + rest, 1, plain.size(), true},
      {"Latin word", u"\u00ABapple\u00BB - " + rest, 1, 5, false},
      {"second paragraph", u"\n\u00AB\u200F" + shaped + u"\u00BB", 3, shaped.size(), true},
  };
  auto root = Root(320, 60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto label = AddMeasuredLabel(*root, ui::Rect(0, 0, 300, 60), c.text, AppFont(20));
    label->SetNumberOfLines(0);
    label->SetTextAlignment(ui::TextAlignment::Natural);
    const auto laid =
        ui::TextMeasurement::Installed()->Layout(c.text, label->TextStyleIn(label->Bounds().size));
    const Extent word = ExtentOf(*laid, {c.wordStart, c.wordLength});
    const Extent open = ExtentOf(*laid, {c.wordStart - 1, 1});
    const Extent close = ExtentOf(*laid, {c.wordStart + c.wordLength, 1});
    const Extent before = c.rightToLeft ? close : open;
    const Extent after = c.rightToLeft ? open : close;
    EXPECT_LE(before.maxX, word.minX + 0.5);
    EXPECT_GE(after.minX, word.maxX - 0.5);
    // A natural alignment follows the direction.
    const Extent all = ExtentOf(*laid, {0, c.text.size()});
    if (c.rightToLeft) {
      EXPECT_NEAR(all.maxX, 300, 0.5);
    } else {
      EXPECT_NEAR(all.minX, 0, 0.5);
    }
    label->RemoveFromSuperview();
  }
}

TEST_F(TextMeasurementPaintTest, ParagraphsOfTwoDirectionsAreLaidOutEachInItsOwn) {
  // "abc" before a word, twice: left of it in the left-to-right paragraph, right of it in the
  // right-to-left one, each line at its own side.
  const std::u16string word = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");
  const std::u16string line = u"abc " + word;
  const std::u16string text = line + u"\n" + line;
  const std::size_t second = line.size() + 1;
  ui::TextStyle style{AppFont(20), ui::TextAlignment::Natural, 0, 300};
  style.paragraphDirections = {ui::WritingDirection::LeftToRight,
                               ui::WritingDirection::RightToLeft};
  const auto laid = ui::TextMeasurement::Installed()->Layout(text, style);
  ASSERT_EQ(laid->LineCount(), 2);
  const double lineHeight = laid->Size().height / 2;
  EXPECT_LT(ExtentOf(*laid, {0, 3}).maxX, ExtentOf(*laid, {4, word.size()}).minX);
  EXPECT_NEAR(ExtentOf(*laid, {0, 3}).minX, 0, 0.5);
  EXPECT_GT(ExtentOf(*laid, {second, 3}).minX, ExtentOf(*laid, {second + 4, word.size()}).maxX);
  EXPECT_NEAR(ExtentOf(*laid, {second, 3}).maxX, 300, 0.5);

  // Carets, hits and visual moves go on from one paragraph into the next.
  EXPECT_NEAR(laid->CaretRect(second).MinY(), lineHeight, 0.5);
  EXPECT_NEAR(laid->CaretRect(second).MidX(), 300, 1.5);  // a right-to-left paragraph's start
  const ui::Rect c = laid->CaretRect(second + 1);
  EXPECT_EQ(laid->IndexAtPoint({c.MidX(), c.MidY()}), second + 1);
  EXPECT_EQ(laid->IndexAtPoint({150, lineHeight * 5}), laid->IndexAtPoint({150, lineHeight * 1.5}));
  EXPECT_EQ(laid->MoveCaretVisually(line.size(), true), second);
  EXPECT_EQ(laid->MoveCaretVisually(second, true), line.size());
  // A selection across the break covers both lines.
  const auto rects = laid->SelectionRects({2, second});
  ASSERT_GE(rects.size(), 2u);
  EXPECT_LT(rects.front().MinY(), lineHeight);
  EXPECT_GE(rects.back().MinY(), lineHeight - 0.5);
}

TEST_F(TextMeasurementPaintTest, SelectionsSplitAtAChangeOfDirection) {
  const auto measurement = ui::TextMeasurement::Installed();
  // "abc " then a right-to-left word: selecting "bc " and its first two letters gives two
  // rectangles, the Arabic letters at the right end of their run.
  const std::u16string word = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");
  const std::u16string text = u"abc " + word;
  const auto laid = measurement->Layout(text, ui::TextStyle{AppFont(20)});
  const std::vector<ui::Rect> rects = laid->SelectionRects({1, 5});
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_NEAR(rects[0].MinX(), laid->CaretRect(1).MidX(), 0.01);
  EXPECT_NEAR(rects[1].MaxX(), laid->Size().width, 0.01);
  EXPECT_LT(rects[0].MaxX(), rects[1].MinX());
  EXPECT_EQ(rects[0].Y(), rects[1].Y());
  // Moving right from the end of the Latin run enters the Arabic word at its visual left.
  EXPECT_EQ(laid->MoveCaretVisually(4, true), text.size() - 1);

  // A right-to-left base with a natural alignment puts the text at the right of its box.
  ui::TextStyle rtl{AppFont(20), ui::TextAlignment::Natural, 1, 200};
  rtl.baseDirection = ui::WritingDirection::RightToLeft;
  const auto right = measurement->Layout(word, rtl);
  EXPECT_NEAR(right->CaretRect(0).MidX(), 200, 0.01);
}

TEST_F(TextMeasurementPaintTest, AlertMessagesOfOneThreeAndTwelveLinesAreShownWhole) {
  for (const int lines : {1, 3, 12}) {
    SCOPED_TRACE(lines);
    std::u16string message = UyghurParagraph().substr(0, 20);
    for (int i = 1; i < lines; ++i) message += u"\n" + UyghurParagraph().substr(0, 20);
    auto alert = ui::View::Create<ui::AlertView>(std::nullopt, message, nullptr, u"OK",
                                                 std::vector<std::u16string>{});
    alert->Show();
    std::shared_ptr<ui::Label> label;
    for (const auto& subview : alert->Subviews()) {
      if (auto candidate = std::dynamic_pointer_cast<ui::Label>(subview)) label = candidate;
    }
    ASSERT_TRUE(label);
    const render::TextLayout drawn(message, label->TextStyleIn(label->Bounds().size));
    EXPECT_EQ(drawn.LineCount(), lines);
    EXPECT_EQ(label->Frame().Height(), std::ceil(drawn.Size().height));
    EXPECT_GE(alert->ButtonAtIndex(0)->Frame().Y(), label->Frame().MaxY());
    alert->DismissWithClickedButtonIndex(0, false);
  }
}

TEST_F(TextMeasurementPaintTest, ATextBoxDrawsFromItsTopAndUnderlinesItsMarkedRange) {
  std::vector<ui::Rect> inks;
  for (const bool marked : {false, true}) {
    auto root = Root(200, 100);
    auto box = ui::View::Create<ui::TextBox>(ui::Rect(10, 10, 180, 80));
    box->SetText(u"marked text");
    if (marked) box->SetMarkedRange(ui::TextRange{7, 4});
    root->AddSubview(box);
    const auto ink = InkBounds(Paint(*root), root->Bounds(), kWhite);
    ASSERT_TRUE(ink);
    inks.push_back(*ink);
  }
  EXPECT_LT(inks[0].MinY(), 16);  // top aligned, not centred in its 80 points
  EXPECT_GT(inks[1].MaxY(), inks[0].MaxY());  // the underline lies below the letters
}

TEST_F(TextMeasurementPaintTest, TheCompositionIsUnderlinedUntilItsCommitAlsoWhenChangedInItsLength) {
  // A text view's editor at rest (no caret), after what the input method did.
  const auto shown = [&](const std::function<void(ui::TextEditor&)>& act) {
    auto root = Root(200, 60);
    auto view = ui::View::Create<ui::TextView>(ui::Rect(0, 0, 200, 60));
    view->SetFont(AppFont(18));
    root->AddSubview(view);
    root->LayoutIfNeeded();
    view->Editor()->SetText(u"typed ");
    act(*view->Editor());
    return Paint(*root, 1);
  };
  const auto plain = shown([](ui::TextEditor& e) { e.Insert(u"nu"); });
  const auto composed = shown([](ui::TextEditor& e) { e.SetMarkedText(u"nu", {2, 0}); });
  const auto changed = shown([](ui::TextEditor& e) {
    e.SetMarkedText(u"ni", {2, 0});
    e.SetMarkedText(u"nu", {2, 0});
  });
  const auto committed = shown([](ui::TextEditor& e) {
    e.SetMarkedText(u"nu", {2, 0});
    e.UnmarkText();
  });
  const auto plainInk = InkBounds(plain, ui::Rect(0, 0, 200, 60), kWhite);
  const auto composedInk = InkBounds(composed, ui::Rect(0, 0, 200, 60), kWhite);
  ASSERT_TRUE(plainInk && composedInk);
  EXPECT_GT(composedInk->MaxY(), plainInk->MaxY()) << "the composition's underline below it";
  EXPECT_EQ(LargestDifference(changed, composed), 0) << "turned into one of the same length";
  EXPECT_EQ(LargestDifference(committed, plain), 0) << "committed: no underline";
  const auto other = shown([](ui::TextEditor& e) {
    e.SetMarkedText(u"ni", {2, 0});
    e.Insert(u"nu");
  });
  EXPECT_EQ(LargestDifference(other, plain), 0) << "committed as other text: no underline";
}

TEST_F(TextMeasurementPaintTest, SystemFontUyghurFormsAreDrawnInTheApplicationsFont) {
  std::u16string forms = u"\uFBDD";
  for (char16_t c = 0xFBEA; c <= 0xFBFB; ++c) forms += c;
  const render::TextLayout layout(forms, ui::TextStyle{ui::Font::System(20)});
  int glyphs = 0;
  for (GSList* run = pango_layout_get_line_readonly(layout.Get(), 0)->runs; run != nullptr;
       run = run->next) {
    const auto* item = static_cast<PangoGlyphItem*>(run->data);
    PangoFontDescription* description = pango_font_describe(item->item->analysis.font);
    EXPECT_STREQ(pango_font_description_get_family(description), "Uydict Text");
    pango_font_description_free(description);
    for (int i = 0; i < item->glyphs->num_glyphs; ++i) {
      EXPECT_FALSE(item->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) << i;
      ++glyphs;
    }
  }
  EXPECT_EQ(glyphs, static_cast<int>(forms.size()));
}

}  // namespace
}  // namespace rendertest
