// What laying text out costs, counted on the real measurement: a keystroke lays out what it
// changed once (the text view's whole text of one paragraph, a field's line), with its frame
// painted, and only the paragraph it changed; the caret's blinks, frames painted with nothing
// changed, taps and arrow moves lay out nothing. A text laid out again keeps what it measured
// of the paragraphs an edit left and measures as when laid out anew. A field being edited keeps
// the glyphs beside its caret whole in view.

#include <pango/pangocairo.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/render/PaintFixture.h"
#include "tests/ui/CountingTextMeasurement.h"

namespace rendertest {
namespace {

using ui::Rect;
using uitest::CountingTextMeasurement;

// 5,000 characters of Latin words in one paragraph.
std::u16string LongPlainText() {
  std::u16string text;
  while (text.size() < 5000) text += u"a quick brown fox jumps over the lazy dog ";
  text.resize(5000);
  return text;
}

// An action and the blocks it lays out.
struct LayoutStep {
  const char* name;
  std::function<void()> act;
  std::uint64_t blocks;
};

class TextLayoutCountTest : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    root_ = ShowScreenRoot();
  }
  void TearDown() override {
    if (counting_) counting_->Uninstall();
    PaintFixture::TearDown();
  }
  // From now on, layouts are counted.
  CountingTextMeasurement& Count() {
    counting_ = CountingTextMeasurement::Install(&render::TextLayout::BlocksLaidOut);
    return *counting_;
  }
  // What a frame does: the display pass and the window painted.
  void Frame() {
    ui_.Display();
    const auto bitmap = Paint(*ui_.Window(), 1);
    (void)bitmap;
  }

  std::shared_ptr<ui::View> root_;
  std::shared_ptr<CountingTextMeasurement> counting_;
};

TEST_F(TextLayoutCountTest, AKeyInALongTextViewLaysItOutOnceAndRestLaysOutNothing) {
  auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 300, 400));
  view->SetFont(AppFont(18));
  root_->AddSubview(view);
  view->SetText(LongPlainText());
  ASSERT_TRUE(view->BecomeFirstResponder());
  ui_.Advance(0.5);
  Frame();
  auto& counts = Count();

  ui_.Type(u"x");
  Frame();
  EXPECT_EQ(counts.Take().Total(), 1) << "one key typed at the end, with its frame";
  view->SetSelectedRange({2500, 0});
  ui_.Type(u"y");
  ui_.TypeBackspace();
  Frame();
  EXPECT_EQ(counts.Take().Total(), 2) << "a key and a backspace in the middle";

  // Ten blinks, each with its frame; ten frames with nothing changed.
  for (int i = 0; i < 10; ++i) {
    ui_.Advance(ui::TextEditor::kBlinkInterval);
    Frame();
  }
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(counts.Take().Total(), 0) << "blinking and frames at rest";

  // Caret moves read the kept layout: an arrow, Home, a tap, the caret's rectangle.
  ui_.TypeKeyCommand(ui::KeyCommand{ui::Key::Left, {}, ui::KeyModifier::None});
  ui_.TypeKeyCommand(ui::KeyCommand{ui::Key::Home, {}, ui::KeyModifier::None});
  ui_.Tap({100, 100});
  (void)view->CaretRect();
  Frame();
  EXPECT_EQ(counts.Take().Total(), 0) << "caret moves";
}

TEST_F(TextLayoutCountTest, AFieldBeingEditedLaysItsLineOutOncePerKey) {
  auto field = ui::View::Create<ui::TextField>(Rect(10, 10, 300, 40));
  field->SetFont(AppFont(18));
  field->SetPlaceholder(u"search");
  root_->AddSubview(field);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui_.Advance(0.5);
  Frame();
  auto& counts = Count();
  // Past the field's width too, where it scrolls.
  for (const char16_t c : std::u16string(u"a longer keyword than the field shows at once")) {
    ui_.Type(std::u16string(1, c));
    Frame();
    EXPECT_EQ(counts.Take().Total(), 1) << "after " << field->Text().size() << " characters";
  }
  ui_.TypeBackspace();
  Frame();
  EXPECT_EQ(counts.Take().Total(), 1) << "a backspace";
  for (int i = 0; i < 4; ++i) {
    ui_.Advance(ui::TextEditor::kBlinkInterval);
    Frame();
  }
  EXPECT_EQ(counts.Take().Total(), 0) << "blinking";
}

// 200 paragraphs of 100 characters: a key typed into one lays out that paragraph alone, and a
// Return the two it makes of it.
TEST_F(TextLayoutCountTest, AKeyInAParagraphLaysOutThatParagraphAlone) {
  auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 300, 400));
  view->SetFont(AppFont(18));
  root_->AddSubview(view);
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += LongPlainText().substr(0, 99) + (i < 199 ? u"\n" : u".");
  view->SetText(text);
  ASSERT_TRUE(view->BecomeFirstResponder());
  view->SetSelectedRange({100 * 120 + 50, 0});
  ui_.Advance(0.5);
  Frame();
  const std::vector<LayoutStep> steps = {
      {"a key", [&] { ui_.Type(u"x"); }, 1},
      {"a backspace", [&] { ui_.TypeBackspace(); }, 1},
      {"a Return", [&] { ui_.TypeReturn(); }, 2},
      {"a backspace joining two", [&] { ui_.TypeBackspace(); }, 1},
      {"a key at the text's end", [&] {
         view->SetSelectedRange({view->Text().size(), 0});
         ui_.Type(u"y");
       }, 1},
  };
  for (const LayoutStep& step : steps) {
    const std::uint64_t before = render::TextLayout::BlocksLaidOut();
    step.act();
    Frame();
    EXPECT_EQ(render::TextLayout::BlocksLaidOut() - before, step.blocks) << step.name;
  }
}

// An input method composing at the end of a 5,000-character paragraph: each update lays that
// paragraph out once, where pango counts it (the underline moves no glyph and is no layout of its
// own), and a commit of what it composed lays out nothing.
TEST_F(TextLayoutCountTest, AnInputMethodsUpdateLaysItsParagraphOutOnce) {
  auto& counts = Count();
  auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 300, 400));
  view->SetFont(AppFont(18));
  root_->AddSubview(view);
  view->SetText(LongPlainText());
  ASSERT_TRUE(view->BecomeFirstResponder());
  ui_.SetMarkedText(u"n", {1, 0});
  Frame();
  counts.Take();
  const std::vector<LayoutStep> steps = {
      {"an update", [&] { ui_.SetMarkedText(u"ni", {2, 0}); }, 1},
      {"an update of the same length", [&] { ui_.SetMarkedText(u"nu", {2, 0}); }, 1},
      {"the composition committed as it stands", [&] { ui_.CommitMarkedText(); }, 0},
      {"a new composition", [&] { ui_.SetMarkedText(u"h", {1, 0}); }, 1},
      {"committed as other text", [&] { ui_.Type(u"\u4F60\u597D"); }, 1},
  };
  for (const LayoutStep& step : steps) {
    step.act();
    Frame();
    const auto taken = counts.Take();
    EXPECT_EQ(taken.blocks, step.blocks) << step.name;
    EXPECT_EQ(taken.Total(), static_cast<int>(step.blocks)) << step.name;
  }
}

// A text view whose 21 paragraphs take turns in their directions: a Return in the first lays out
// the two paragraphs it makes of it, and none of the others, which keep their directions.
TEST_F(TextLayoutCountTest, AReturnAmongParagraphsOfTheirOwnDirectionsLaysOutWhatItChanged) {
  auto& counts = Count();
  auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 300, 400));
  view->SetFont(AppFont(18));
  root_->AddSubview(view);
  std::u16string text;
  for (int i = 0; i < 21; ++i) text += LongPlainText().substr(0, 60) + (i < 20 ? u"\n" : u"");
  view->SetText(text);
  for (std::size_t p = 0; p < 21; ++p) {
    view->SetBaseWritingDirection(
        p % 2 == 0 ? ui::WritingDirection::LeftToRight : ui::WritingDirection::RightToLeft,
        {p * 61, 0});
  }
  ASSERT_TRUE(view->BecomeFirstResponder());
  view->SetSelectedRange({30, 0});
  Frame();
  counts.Take();
  ui_.TypeReturn();
  Frame();
  EXPECT_EQ(counts.Take().blocks, 2u);
  for (std::size_t p = 0; p < 22; ++p) {
    const std::size_t at = p == 0 ? 0 : p == 1 ? 31 : 61 * (p - 1) + 1;
    const auto expected = p <= 1 || p % 2 == 1 ? ui::WritingDirection::LeftToRight
                                               : ui::WritingDirection::RightToLeft;
    EXPECT_EQ(view->BaseWritingDirection(at), expected) << "paragraph " << p;
  }
  ui_.TypeBackspace();
  Frame();
  EXPECT_EQ(counts.Take().blocks, 1u) << "the Return taken back";
}

// Labels keep what they measured: ten blinks of a caret beside ten labels (half of them shrinking
// their font to fit a text too wide for them), and ten frames of the mail composer scrolled
// through a 5,000-character body (a label in a scroll view), lay nothing out.
TEST_F(TextLayoutCountTest, BlinksBesideLabelsAndAScrolledComposerLayNothingOut) {
  auto& counts = Count();
  std::vector<std::shared_ptr<ui::Label>> labels;
  for (int i = 0; i < 10; ++i) {
    auto label = ui::View::Create<ui::Label>(Rect(10, 60 + 30 * i, 300, 25));
    label->SetFont(AppFont(16));
    const std::u16string name = u"label " + std::u16string(1, static_cast<char16_t>(u'a' + i));
    if (i % 2 == 0) {
      label->SetText(name);
    } else {
      label->SetAdjustsFontSizeToFitWidth(true);
      label->SetMinimumFontSize(8);
      label->SetText(name + u" " + LongPlainText().substr(0, 50));
    }
    root_->AddSubview(label);
    labels.push_back(label);
  }
  auto field = ui::View::Create<ui::TextField>(Rect(10, 10, 300, 40));
  field->SetFont(AppFont(18));
  root_->AddSubview(field);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui_.Type(u"typed");
  Frame();
  counts.Take();
  for (int i = 0; i < 10; ++i) {
    ui_.Advance(ui::TextEditor::kBlinkInterval);
    Frame();
  }
  auto taken = counts.Take();
  EXPECT_EQ(taken.blocks, 0u) << "blinks";
  EXPECT_EQ(taken.Total(), 0) << "blinks";
  // Asked again for the size they fit, they answer from what they kept.
  for (const auto& label : labels) label->SizeThatFits(ui::Size{300, 0});
  counts.Take();
  for (const auto& label : labels) label->SizeThatFits(ui::Size{300, 0});
  taken = counts.Take();
  EXPECT_EQ(taken.blocks, 0u) << "sizes asked again";
  EXPECT_EQ(taken.Total(), 0) << "sizes asked again";
  field->ResignFirstResponder();

  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->SetToRecipients({u"feedback@example.org"});
  composer->SetSubject(u"subject");
  composer->SetMessageBody(LongPlainText(), false);
  ui_.Show(composer);
  ui_.Advance(0.5);
  Frame();
  counts.Take();
  ui::ScrollView& scroll = *composer->BodyScrollView();
  ASSERT_GT(scroll.ContentSize().height, scroll.Bounds().Height() + 100);
  for (int i = 1; i <= 10; ++i) {
    scroll.SetContentOffset(ui::Point{0, 10.0 * i});
    Frame();
  }
  taken = counts.Take();
  EXPECT_EQ(taken.blocks, 0u) << "scrolled frames";
  EXPECT_EQ(taken.Total(), 0) << "scrolled frames";
}

// A text laid out again after edits, keeping the paragraphs they left, measures as the same text
// laid out anew: sizes, carets, hits and selections, over paragraphs of both directions.
TEST_F(TextLayoutCountTest, ATextLaidOutAgainAfterEditsMeasuresAsLaidOutAnew) {
  const auto measurement = ui::TextMeasurement::Installed();
  ui::TextStyle style;
  style.font = AppFont(18);
  style.alignment = ui::TextAlignment::Natural;
  style.numberOfLines = 0;
  style.lineBreakMode = ui::LineBreakMode::WordWrap;
  style.width = 200;
  const std::u16string arabic = UyghurParagraph().substr(0, 40);
  std::u16string text = u"one two three four five six seven eight\n" + arabic + u"\n\nnine ten";
  auto laid = measurement->Layout(text, style);
  std::mt19937 random(7);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n)(random);
  };
  const std::u16string pieces[] = {u"a", u"\n", u"word ", arabic.substr(0, 5), u""};
  for (int step = 0; step < 300; ++step) {
    const std::size_t at = pick(text.size());
    const std::size_t removed = pick(std::min<std::size_t>(3, text.size() - at));
    const std::u16string& with = pieces[pick(4)];
    text.replace(at, removed, with);
    laid = measurement->Relayout(std::move(laid), text, style, {at, removed, with.size()});
    const auto anew = measurement->Layout(text, style);
    ASSERT_EQ(laid->Size(), anew->Size()) << "step " << step;
    ASSERT_EQ(laid->LineCount(), anew->LineCount()) << "step " << step;
    for (std::size_t i = 0; i <= text.size(); i += 1 + text.size() / 17) {
      ASSERT_EQ(laid->CaretRect(i), anew->CaretRect(i)) << "step " << step << " index " << i;
      ASSERT_EQ(laid->MoveCaretVisually(i, true), anew->MoveCaretVisually(i, true)) << step;
    }
    const ui::Point p{static_cast<double>(pick(200)), static_cast<double>(pick(200))};
    ASSERT_EQ(laid->IndexAtPoint(p), anew->IndexAtPoint(p)) << "step " << step;
    const ui::TextRange all{0, text.size()};
    ASSERT_EQ(laid->SelectionRects(all), anew->SelectionRects(all)) << "step " << step;
  }
}

// A letter typed after Home into a mixed Latin and Arabic keyword longer than the field shows
// whole inside the field's text area, in either direction of the field, as does the caret.
TEST_F(TextLayoutCountTest, ALetterTypedAfterHomeInAMixedKeywordShowsWhole) {
  const std::u16string arabic = UyghurParagraph().substr(0, 30);
  const struct {
    const char* name;
    ui::WritingDirection direction;
    std::u16string text;
    std::u16string typed;
  } cases[] = {
      {"right to left, Latin first", ui::WritingDirection::RightToLeft,
       u"dictionary " + arabic + u" words", u"W"},
      {"right to left, Arabic first", ui::WritingDirection::RightToLeft,
       arabic + u" dictionary words and more", u"W"},
      {"left to right, Arabic first", ui::WritingDirection::LeftToRight,
       arabic + u" dictionary words", arabic.substr(0, 1)},
      {"left to right, Latin first", ui::WritingDirection::LeftToRight,
       u"dictionary " + arabic, arabic.substr(0, 1)},
  };
  for (const auto& c : cases) {
    auto field = ui::View::Create<ui::TextField>(Rect(10, 10, 200, 40));
    field->SetFont(AppFont(18));
    field->SetTextAlignment(ui::TextAlignment::Natural);
    field->SetBaseWritingDirection(c.direction, {0, 0});
    root_->AddSubview(field);
    ASSERT_TRUE(field->BecomeFirstResponder());
    ui_.Type(c.text);
    ui_.TypeKeyCommand(ui::KeyCommand{ui::Key::Home, {}, ui::KeyModifier::None});
    ui_.Type(c.typed);
    const auto& editor = *field->Editor();
    const double left = ui::TextField::kHorizontalInset - ui::MeasuredText::kCaretWidth / 2;
    const double right = field->Bounds().Width() - left;
    for (const Rect& glyph : editor.Measure().SelectionRects({0, c.typed.size()})) {
      const Rect shown = field->ConvertRectFromView(glyph, editor.Box().get());
      EXPECT_GE(shown.MinX(), left - 0.5) << c.name;
      EXPECT_LE(shown.MaxX(), right + 0.5) << c.name;
    }
    const Rect caret = field->ConvertRectFromView(editor.CaretView()->Frame(), &editor);
    EXPECT_GE(caret.MinX(), left - 0.5) << c.name;
    EXPECT_LE(caret.MaxX(), right + 0.5) << c.name;
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

// Drawn under a clip that cuts a long paragraph, its lines in the clip are drawn as pango draws
// the whole layout there, pixel for pixel.
TEST_F(TextLayoutCountTest, ALongParagraphCutByTheClipDrawsAsPangoDrawsItWhole) {
  ui::TextStyle style;
  style.font = AppFont(18);
  style.alignment = ui::TextAlignment::Natural;
  style.numberOfLines = 0;
  style.lineBreakMode = ui::LineBreakMode::WordWrap;
  style.width = 280;
  // A right-to-left paragraph first (its lines stand right of the left edge), then a Latin one.
  const std::u16string uyghur = UyghurParagraph();
  const std::u16string text = uyghur + u" " + uyghur + u" " + uyghur + u"\n" + LongPlainText().substr(0, 600);
  const render::TextLayout layout(text, style);
  const auto draw = [&](bool whole) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 0, 37, 300, 131);  // cuts lines at both ends
    cairo_clip(cr);
    if (whole) {
      for (const auto& block : layout.Blocks()) {
        cairo_move_to(cr, 10, -40 + block.top);
        pango_cairo_show_layout(cr, block.layout);
      }
    } else {
      layout.Draw(cr, {10, -40}, ui::Color::Black());
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 200);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
  };
  const auto lines = draw(false);
  EXPECT_EQ(lines, draw(true));
  EXPECT_NE(std::count(lines.begin(), lines.end(), 0), static_cast<long>(lines.size()))
      << "something is drawn";
}

}  // namespace
}  // namespace rendertest
