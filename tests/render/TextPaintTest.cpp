// Text: laid out by pango as the application gave it (presentation forms drawn as they are, only
// reordered right to left), aligned literally, wrapped and cut to the label's lines, measured by
// the same layout that draws it; and a picture of shaped Uyghur text to look at.

#include <pango/pangocairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using TextPaintTest = PaintFixture;

std::shared_ptr<ui::Label> AddLabel(ui::View& parent, const ui::Rect& frame, std::u16string text,
                                    ui::Font font, ui::TextAlignment alignment = ui::TextAlignment::Left) {
  auto label = ui::View::Create<ui::Label>(frame);
  label->SetText(std::move(text));
  label->SetFont(std::move(font));
  label->SetTextAlignment(alignment);
  parent.AddSubview(label);
  return label;
}

TEST_F(TextPaintTest, AlignmentIsTakenLiterallyForEveryScript) {
  struct Case {
    std::u16string text;
    ui::Font font;
    ui::TextAlignment alignment;
    double minX;  // where the ink must lie, in a label 300 wide
    double maxX;
  };
  const std::u16string uyghur = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");  // book
  const std::vector<Case> cases = {
      {uyghur, AppFont(20), ui::TextAlignment::Right, 200, 300},
      {uyghur, AppFont(20), ui::TextAlignment::Left, 0, 100},
      // Natural follows the text's own direction.
      {uyghur, AppFont(20), ui::TextAlignment::Natural, 200, 300},
      {u"book", ui::Font::System(17), ui::TextAlignment::Natural, 0, 100},
      {uyghur, AppFont(20), ui::TextAlignment::Center, 100, 200},
      {u"book", ui::Font::System(17), ui::TextAlignment::Right, 200, 300},
      {u"\u8BCD\u5178", ui::Font::System(17), ui::TextAlignment::Left, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ns::Utf16ToUtf8(c.text) + " " + std::to_string(static_cast<int>(c.alignment)));
    auto root = Root(300, 40);
    AddLabel(*root, root->Bounds(), c.text, c.font, c.alignment);
    const auto ink = InkBounds(Paint(*root), root->Bounds(), kWhite);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->MinX(), c.minX);
    EXPECT_LE(ink->MaxX(), c.maxX);
    // Lines are centred vertically in the label.
    EXPECT_NEAR(ink->MidY(), 20, 5);
  }
}

TEST_F(TextPaintTest, PresentationFormsAreDrawnAsGivenAndOnlyReordered) {
  // Initial beh, medial yeh-like, final alef: pango must neither reshape nor join them again.
  const std::u16string shaped = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");
  const render::TextLayout layout(shaped, {AppFont(20)});
  PangoLayout* pango = layout.Get();
  PangoGlyphItem* run = static_cast<PangoGlyphItem*>(pango_layout_get_line_readonly(pango, 0)->runs->data);
  hb_font_t* font = pango_font_get_hb_font(run->item->analysis.font);
  ASSERT_EQ(run->glyphs->num_glyphs, static_cast<int>(shaped.size()));
  std::vector<hb_codepoint_t> drawn;
  for (int i = 0; i < run->glyphs->num_glyphs; ++i) drawn.push_back(run->glyphs->glyphs[i].glyph);
  std::vector<hb_codepoint_t> nominal;
  for (const char16_t c : shaped) {
    hb_codepoint_t glyph = 0;
    ASSERT_TRUE(hb_font_get_nominal_glyph(font, c, &glyph));
    nominal.push_back(glyph);
  }
  // The run is right to left: its glyphs come in visual order, the last letter first.
  std::reverse(nominal.begin(), nominal.end());
  EXPECT_EQ(drawn, nominal);

  // The first letter stands rightmost.
  PangoRectangle first;
  PangoRectangle last;
  pango_layout_index_to_pos(pango, 0, &first);
  pango_layout_index_to_pos(pango, static_cast<int>(ns::Utf16ToUtf8(shaped).size()) - 3, &last);
  EXPECT_GT(first.x, last.x);
}

TEST_F(TextPaintTest, LinesAreWrappedAndCutAsTheLabelSays) {
  const std::u16string text = u"a dictionary of the Uyghur language with English and Chinese";
  const ui::Font font = ui::Font::System(17);
  constexpr double kWidth = 120;
  ui::TextStyle unlimited{font, ui::TextAlignment::Left, 0, kWidth};
  const render::TextLayout all(text, unlimited);
  const int needed = all.LineCount();
  ASSERT_GT(needed, 3);
  const double lineHeight = all.Size().height / needed;
  struct Case {
    int numberOfLines;
    double height;
    int lines;
  };
  const std::vector<Case> cases = {
      {1, 200, 1},
      {2, 200, 2},
      {0, 400, needed},               // as many as the words need
      {0, 2.5 * lineHeight, 2},       // as many as the height holds
      {0, 0.5 * lineHeight, 1},       // but one at least
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numberOfLines << " lines in " << c.height);
    ui::Label label(ui::Rect(0, 0, kWidth, c.height));
    label.SetText(text);
    label.SetFont(font);
    label.SetNumberOfLines(c.numberOfLines);
    const render::TextLayout layout(text, label.TextStyleIn(label.Bounds().size));
    EXPECT_EQ(layout.LineCount(), c.lines);
    EXPECT_LE(layout.Size().width, kWidth);
    EXPECT_NEAR(layout.Size().height, c.lines * lineHeight, 0.5);
  }
}

TEST_F(TextPaintTest, MeasuredSizeIsTheDrawnSizeAtEveryScale) {
  const std::vector<std::pair<std::u16string, ui::Font>> texts = {
      {Converter().ShapeArabic(u"\u0626\u06C7\u064A\u063A\u06C7\u0631\u0686\u06D5"), AppFont(20)},
      {u"Dictionary", ui::Font::System(17)},
      {u"\u7EF4\u543E\u5C14\u8BED", ui::Font::System(17)},
  };
  for (const auto& [text, font] : texts) {
    SCOPED_TRACE(ns::Utf16ToUtf8(text));
    const ui::Size measured = render::TextLayout::Measure(text, {font});
    auto root = Root(300, 60);
    AddLabel(*root, ui::Rect(10, 10, 280, 40), text, font);
    const auto ink1 = InkBounds(Paint(*root, 1), root->Bounds(), kWhite);
    const auto ink3 = InkBounds(Paint(*root, 3), root->Bounds(), kWhite);
    ASSERT_TRUE(ink1 && ink3);
    // The ink fills the measured advance but for the side bearings of the outer glyphs.
    EXPECT_LE(ink3->Width(), measured.width + 1);
    EXPECT_GE(ink3->Width(), measured.width - 4);
    EXPECT_LE(ink3->Height(), measured.height);
    // Laid out once in points, drawn the same at every scale.
    EXPECT_NEAR(ink1->MinX(), ink3->MinX(), 1);
    EXPECT_NEAR(ink1->Width(), ink3->Width(), 1.5);
  }
  ui::Label label;
  label.SetText(u"Dictionary");
  label.SetFont(ui::Font::System(17));
  // Through the toolkit's measurement, which the fixture made pango's.
  EXPECT_EQ(label.SizeThatFits({}),
            render::TextLayout::Measure(u"Dictionary", {ui::Font::System(17)}));
}

TEST_F(TextPaintTest, TextShadowIsDrawnAtItsOffset) {
  for (const bool withShadow : {false, true}) {
    auto root = Root(200, 40);
    auto label = AddLabel(*root, root->Bounds(), u"Shadow", ui::Font::System(20));
    if (withShadow) {
      label->SetShadowColor(ui::Color::Rgba(1, 0, 0));
      label->SetShadowOffset({3, 3});
    }
    const render::Bitmap bitmap = Paint(*root);
    bool red = false;
    for (int y = 0; y < bitmap.PixelHeight() && !red; ++y) {
      for (int x = 0; x < bitmap.PixelWidth() && !red; ++x) {
        red = Rgba::FromPixel(bitmap.Pixel(x, y)).Near(kRed, 0.05);
      }
    }
    EXPECT_EQ(red, withShadow);
  }
}

// Not a check of pixels: a picture to look at, in the test's output folder.
TEST_F(TextPaintTest, PictureOfShapedUyghurText) {
  // Uyghur dictionary; thing; reciter (both end in the hamza carrier's final form); book; peace
  // (lam-alef); a sentence.
  const std::u16string plain =
      u"\u0626\u06C7\u064A\u063A\u06C7\u0631\u0686\u06D5 \u0644\u06C7\u063A\u06D5\u062A\n"
      u"\u0634\u06D5\u064A\u0626 \u0642\u0627\u0631\u0649\u0626 \u0643\u0649\u062A\u0627\u0628 "
      u"\u0633\u0627\u0644\u0627\u0645\n"
      u"\u0628\u06C7 \u0643\u0649\u062A\u0627\u0628\u0646\u0649 \u0626\u0648\u0642\u06C7\u06AD";
  const std::u16string shaped = Converter().ShapeArabic(plain);
  ASSERT_NE(shaped.find(u'\uFB8C'), std::u16string::npos);
  auto root = Root(320, 160);
  auto label = AddLabel(*root, ui::Rect(10, 10, 300, 140), shaped, AppFont(22),
                        ui::TextAlignment::Right);
  label->SetNumberOfLines(0);
  const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
  std::filesystem::create_directories(folder);
  render::Renderer::WriteViewPng(*root, folder / "shaped-uyghur.png", 2);
  const auto ink = InkBounds(render::Bitmap::ReadPng(folder / "shaped-uyghur.png", 2),
                             root->Bounds(), kWhite);
  ASSERT_TRUE(ink);
  EXPECT_GT(ink->Height(), 60) << "three lines";
}

}  // namespace
}  // namespace rendertest
