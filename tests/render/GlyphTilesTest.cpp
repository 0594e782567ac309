// A text painted again is laid down from the glyphs it kept: it looks exactly as it did when it
// was drawn (in colour, at an offset within a pixel, with a shadow, underlined, scrolled, with
// tails that cross the edges of what is kept), a scrolled or repainted frame draws no glyphs once
// what it shows is kept, no text shows another's glyphs, colour glyphs stay in colour, and what
// is kept stays within its budget and goes with its text.

#include <memory>
#include <string>

#include "platform/render/GlyphTiles.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextBox.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using ui::Rect;

// A long text of several paragraphs.
std::u16string LongText(const std::u16string& paragraph, int paragraphs) {
  std::u16string text;
  for (int i = 0; i < paragraphs; ++i) {
    if (i > 0) text += u"\n";
    text += paragraph + u" " + paragraph;
  }
  return text;
}

class GlyphTilesTest : public PaintFixture {
 protected:
  // A wrapped label of the text on a white root.
  std::shared_ptr<ui::Label> AddLabel(ui::View& root, const Rect& frame, const std::u16string& text,
                                      const ui::Color& color = ui::Color::Black()) {
    auto label = ui::View::Create<ui::Label>(frame);
    label->SetFont(AppFont(15));
    label->SetNumberOfLines(0);
    label->SetTextColor(color);
    label->SetText(text);
    root.AddSubview(label);
    return label;
  }
  // A long label in a scroll view that fills a root of 200 by 240 points.
  struct Scrolled {
    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<ui::Label> label;
  };
  Scrolled ScrolledText(const std::u16string& text) {
    Scrolled s{Root(200, 240), ui::View::Create<ui::ScrollView>(Rect(0, 0, 200, 240)), nullptr};
    s.root->AddSubview(s.scroll);
    s.label = AddLabel(*s.scroll, Rect(8, 0, 184, 0), text);
    const double height = s.label->SizeThatFits({184, 0}).height;
    s.label->SetFrame(Rect(8, 0, 184, height));
    s.scroll->SetContentSize({200, height});
    return s;
  }
  // A paragraph of some eighty lines at a size, scrolled to an offset.
  std::shared_ptr<ui::View> LongParagraphAt(double size, double offset) {
    std::u16string paragraph;
    for (int i = 0; i < 25; ++i) paragraph += UyghurParagraph() + u" ";
    Scrolled s = ScrolledText(paragraph);
    s.label->SetFont(AppFont(size));
    const double height = s.label->SizeThatFits({184, 0}).height;
    s.label->SetFrame(Rect(8, 0, 184, height));
    s.scroll->SetContentSize({200, height});
    s.scroll->SetContentOffset({0, offset});
    return s.root;
  }
  render::Bitmap Frame(ui::View& root, double scale = 2) {
    ui_.Display();
    return Paint(root, scale);
  }
};

TEST_F(GlyphTilesTest, ATextPaintedAgainLooksAsItDidWhenItWasDrawn) {
  const std::u16string uyghur = UyghurParagraph();
  struct Case {
    const char* name;
    double scale;
    std::function<std::shared_ptr<ui::View>()> make;
  };
  const Case cases[] = {
      {"a wrapped Uyghur label", 2,
       [&] {
         auto root = Root(220, 160);
         AddLabel(*root, Rect(10, 10, 200, 140), uyghur);
         return root;
       }},
      {"a red label at an offset within a pixel, at scale 1", 1,
       [&] {
         auto root = Root(220, 160);
         AddLabel(*root, Rect(10.3, 7.6, 200, 140), u"Kept glyphs, painted again.",
                  ui::Color::Rgba(1, 0, 0));
         return root;
       }},
      {"a half-transparent label with a shadow", 2,
       [&] {
         auto root = Root(220, 160);
         auto label = AddLabel(*root, Rect(10, 10, 200, 140), uyghur, ui::Color::Rgba(0, 0, 1, 0.5));
         label->SetShadowColor(ui::Color::Rgba(1, 0, 0));
         label->SetShadowOffset({1.5, 1.25});
         return root;
       }},
      {"a long text scrolled by a fraction of a pixel", 2,
       [&] {
         Scrolled s = ScrolledText(LongText(uyghur, 6));
         s.scroll->SetContentOffset({0, 123.3});
         return s.root;
       }},
      {"a paragraph at sizes whose lines' tails cross the edges of the rows kept", 2,
       [&] {
         // Each size puts the rows' edges elsewhere among the lines.
         auto root = Root(220, 1400);
         double y = 0;
         for (double size = 12; size <= 20; size += 0.5) {
           auto label = AddLabel(*root, Rect(10, y, 200, 0), LongText(uyghur, 1));
           label->SetFont(AppFont(size));
           const double height = label->SizeThatFits({200, 0}).height;
           label->SetFrame(Rect(10, y, 200, height));
           y += height;
         }
         return root;
       }},
      {"a text box with a composition underlined", 2,
       [&] {
         auto root = Root(220, 160);
         auto box = ui::View::Create<ui::TextBox>(Rect(10, 10, 200, 140));
         ui::TextStyle style;
         style.font = AppFont(15);
         box->SetStyle(style);
         box->SetText(uyghur);
         box->SetMarkedRange(ui::TextRange{3, 6});
         root->AddSubview(box);
         return root;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = c.make();
    const render::Bitmap drawn = Frame(*root, c.scale);
    const std::uint64_t rowsBefore = render::GlyphTiles::RowsDrawn();
    const render::Bitmap keeping = Frame(*root, c.scale);
    EXPECT_GT(render::GlyphTiles::RowsDrawn(), rowsBefore) << "the second paint keeps the glyphs";
    const std::uint64_t rowsKept = render::GlyphTiles::RowsDrawn();
    const render::Bitmap kept = Frame(*root, c.scale);
    EXPECT_EQ(render::GlyphTiles::RowsDrawn(), rowsKept) << "the third paint draws nothing";
    EXPECT_EQ(LargestDifference(keeping, drawn), 0);
    EXPECT_EQ(LargestDifference(kept, drawn), 0);
  }
}

// A paragraph of more lines than a block is drawn whole with is drawn line by line; at each size
// the rows' edges fall elsewhere among its lines, whose tails reach into the rows around them.
TEST_F(GlyphTilesTest, AParagraphDrawnLineByLineLooksAsDrawnAtEverySize) {
  for (double size = 12; size <= 20; size += 0.5) {
    SCOPED_TRACE(size);
    const auto root = LongParagraphAt(size, 300.3);
    const render::Bitmap drawn = Frame(*root);
    Frame(*root);
    EXPECT_EQ(LargestDifference(Frame(*root), drawn), 0);
  }
}

TEST_F(GlyphTilesTest, TextOverOneSolidColourIsKeptFinishedAndOverAnythingElseAsCoverage) {
  const std::u16string uyghur = UyghurParagraph();
  const Rect frame(10, 10, 200, 140);
  struct Case {
    const char* name;
    bool finished;
    std::function<void(ui::View& root)> build;
  };
  const Case cases[] = {
      {"on the white root", true, [&](ui::View& root) { AddLabel(root, frame, uyghur); }},
      {"on a background of its own with room around the text", true,
       [&](ui::View& root) {
         auto label = AddLabel(root, frame, u"A line in the middle", ui::Color::Rgba(1, 1, 0.5));
         label->SetTextAlignment(ui::TextAlignment::Center);
         label->SetBackgroundColor(ui::Color::Rgba(0, 0, 0.4));
       }},
      {"on a background of its own that its text reaches the edge of", false,
       [&](ui::View& root) {
         auto label = AddLabel(root, frame, uyghur, ui::Color::Rgba(1, 1, 0.5));
         label->SetBackgroundColor(ui::Color::Rgba(0, 0, 0.4));
       }},
      {"beside a view that does not reach under it", true,
       [&](ui::View& root) {
         Add(root, Rect(0, 152, 220, 8), ui::Color::Rgba(1, 0, 0));
         AddLabel(root, frame, uyghur);
       }},
      {"over a view of another colour under part of it", false,
       [&](ui::View& root) {
         Add(root, Rect(30, 50, 60, 40), ui::Color::Rgba(0.2, 0.8, 0.2));
         AddLabel(root, frame, uyghur);
       }},
      {"over the text of a label before it", false,
       [&](ui::View& root) {
         // (Its shadow keeps it from being kept finished itself.)
         auto under = AddLabel(root, Rect(10, 70, 200, 20), u"Beneath", ui::Color::Rgba(1, 0, 0));
         under->SetShadowColor(ui::Color::Rgba(0, 0, 1));
         AddLabel(root, frame, uyghur);
       }},
      {"in a view with a half-transparent background", false,
       [&](ui::View& root) {
         auto tinted = Add(root, Rect(0, 0, 220, 160), ui::Color::Rgba(1, 0, 0, 0.5));
         AddLabel(*tinted, frame, uyghur);
       }},
      {"in a half-transparent view", false,
       [&](ui::View& root) {
         auto faded = Add(root, Rect(0, 0, 220, 160), std::nullopt);
         faded->SetAlpha(0.5);
         AddLabel(*faded, frame, uyghur);
       }},
      {"on a background whose rounded corners it reaches", false,
       [&](ui::View& root) {
         auto card = Add(root, Rect(8, 8, 204, 144), ui::Color::Rgba(0.9, 0.9, 1));
         card->Layer().SetCornerRadius(30);
         AddLabel(*card, Rect(2, 2, 200, 140), uyghur);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = Root(220, 160);
    c.build(*root);
    const render::Bitmap drawn = Frame(*root);
    const std::uint64_t finished = render::GlyphTiles::FinishedRowsDrawn();
    Frame(*root);
    EXPECT_EQ(render::GlyphTiles::FinishedRowsDrawn() > finished, c.finished);
    EXPECT_EQ(LargestDifference(Frame(*root), drawn), 0);
  }
}

TEST_F(GlyphTilesTest, ScrolledFramesDrawNoGlyphsOnceWhatTheyShowIsKeptAndShowWhatTheScrollBrings) {
  const std::u16string text = LongText(UyghurParagraph(), 12);
  Scrolled s = ScrolledText(text);
  // Two frames at each of two offsets: the second of each keeps what it shows.
  for (double y : {0.0, 10.0, 0.0, 10.0}) {
    s.scroll->SetContentOffset({0, y});
    Frame(*s.root);
  }
  const std::uint64_t rows = render::GlyphTiles::RowsDrawn();
  render::Bitmap at10 = Frame(*s.root);
  for (int i = 0; i < 10; ++i) {
    s.scroll->SetContentOffset({0, i % 2 == 0 ? 0.0 : 10.0});
    Frame(*s.root);
  }
  EXPECT_EQ(render::GlyphTiles::RowsDrawn(), rows);
  // Farther down, the frame shows the lines there, as a text drawn afresh at that offset does.
  s.scroll->SetContentOffset({0, 400});
  Frame(*s.root);
  const render::Bitmap farther = Frame(*s.root);
  Scrolled fresh = ScrolledText(text);
  fresh.scroll->SetContentOffset({0, 400});
  EXPECT_EQ(LargestDifference(farther, Frame(*fresh.root)), 0);
  EXPECT_GT(LargestDifference(farther, at10), 0) << "the scroll moved the text";
}

TEST_F(GlyphTilesTest, NoTextShowsTheGlyphsKeptForAnotherOrInAnotherColour) {
  // Two texts at the same place within a pixel; then one of them changed: its text, its colour
  // (a pressed button's title), the background under it (a highlighted row; the text, centred,
  // has room around it there).
  auto root = Root(220, 100);
  auto first = AddLabel(*root, Rect(10, 10, 200, 30), u"The first text");
  first->SetTextAlignment(ui::TextAlignment::Center);
  AddLabel(*root, Rect(10, 50, 200, 30), u"A second one");
  struct Step {
    const char* name;
    std::function<void(ui::Label&)> change;
  };
  const Step steps[] = {
      {"as it was", [](ui::Label&) {}},
      {"another text", [](ui::Label& l) { l.SetText(u"Another one"); }},
      {"another colour", [](ui::Label& l) { l.SetTextColor(ui::Color::Rgba(0.8, 0, 0)); }},
      {"another background", [](ui::Label& l) { l.SetBackgroundColor(ui::Color::Rgba(0.7, 0.8, 1)); }},
  };
  auto alone = Root(220, 100);
  auto same = AddLabel(*alone, Rect(10, 10, 200, 30), u"The first text");
  same->SetTextAlignment(ui::TextAlignment::Center);
  AddLabel(*alone, Rect(10, 50, 200, 30), u"A second one");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(*first);
    for (int i = 0; i < 3; ++i) Frame(*root);
    // The same label drawn afresh, from a layout of its own.
    step.change(*same);
    same->SetText(same->Text() + u" ");
    same->SetText(same->Text().substr(0, same->Text().size() - 1));
    EXPECT_EQ(LargestDifference(Frame(*root), Frame(*alone)), 0);
  }
}

TEST_F(GlyphTilesTest, ColourGlyphsStayInColour) {
  auto root = Root(120, 60);
  AddLabel(*root, Rect(10, 10, 100, 40), u"\U0001F44D\U0001F3FD ok");
  const render::Bitmap drawn = Frame(*root);
  const std::uint64_t rows = render::GlyphTiles::RowsDrawn();
  const render::Bitmap again = Frame(*root);
  EXPECT_EQ(render::GlyphTiles::RowsDrawn(), rows) << "a text with colour glyphs is not kept";
  EXPECT_GT(CountOffColour(again, Rect(10, 10, 100, 40), Rgba{0, 0, 0, 1}), 50)
      << "the emoji shows in its own colours";
  EXPECT_EQ(LargestDifference(again, drawn), 0);
}

TEST_F(GlyphTilesTest, WhatIsKeptStaysWithinItsBudgetAndGoesWithItsText) {
  const std::size_t before = render::GlyphTiles::BytesKept();
  constexpr std::size_t kBudget = 300 * 1024;
  const std::size_t budget = render::GlyphTiles::SetBudget(before + kBudget);
  {
    const std::u16string text = LongText(UyghurParagraph(), 30);
    Scrolled s = ScrolledText(text);
    const double bottom = s.scroll->ContentSize().height - 240;
    for (double y = 0; y < bottom; y += 150) {
      s.scroll->SetContentOffset({0, y});
      Frame(*s.root);
      const render::Bitmap shown = Frame(*s.root);
      EXPECT_LE(render::GlyphTiles::BytesKept(), before + kBudget) << "at " << y;
      if (y == 600) {
        Scrolled fresh = ScrolledText(text);
        fresh.scroll->SetContentOffset({0, y});
        EXPECT_EQ(LargestDifference(shown, Frame(*fresh.root)), 0) << "past the budget";
      }
    }
    EXPECT_GT(render::GlyphTiles::BytesKept(), before);
  }
  EXPECT_EQ(render::GlyphTiles::BytesKept(), before) << "the text's glyphs went with it";
  render::GlyphTiles::SetBudget(budget);
}

}  // namespace
}  // namespace rendertest
