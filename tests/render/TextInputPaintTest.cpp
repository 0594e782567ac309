// Text fields and text views on the real measurement: the side an empty field's caret and typed
// text stand on in each direction, Arabic typed as plain letters drawn joined, taps in mixed
// text landing on UTF-16 indices, a long press selecting one word of a shaped Uyghur, an English
// and a Chinese paragraph with the menu above it, a text view sized to the height it is drawn at;
// and pictures of fields, a selection across a change of direction, the edit menu and the
// keyboard area, each read back and looked at where its subject is drawn.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Window.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using ui::Point;
using ui::Rect;
using ui::TextRange;
using ui::WritingDirection;

// A text longer than a 300-point field, in one direction.
struct LongText {
  const char* name;
  WritingDirection direction;
  std::u16string text;
};

class TextInputPaintTest : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    root_ = ShowScreenRoot();
  }

  std::shared_ptr<ui::TextField> AddField(const Rect& frame, WritingDirection direction) {
    auto field = ui::View::Create<ui::TextField>(frame);
    field->SetFont(AppFont(18));
    field->SetTextAlignment(ui::TextAlignment::Natural);
    field->SetBaseWritingDirection(direction, {0, 0});
    field->Layer().SetBorderWidth(1);
    field->Layer().SetBorderColor(ui::Color::Rgba(0.6, 0.6, 0.6));
    root_->AddSubview(field);
    ui_.Pump();
    return field;
  }

  std::shared_ptr<ui::TextView> AddTextView(const Rect& frame, std::u16string text) {
    auto view = ui::View::Create<ui::TextView>(frame);
    view->SetFont(AppFont(18));
    view->SetEditable(false);
    view->SetScrollEnabled(false);
    view->SetText(std::move(text));
    root_->AddSubview(view);
    ui_.Pump();
    view->LayoutIfNeeded();
    return view;
  }

  // A point in the screen just after the index's caret.
  // One in each direction.
  static std::vector<LongText> LongTexts() {
    std::u16string english;
    while (english.size() < 200) english += u"a lookup in the dictionary shows the headword ";
    return {{"left-to-right", WritingDirection::LeftToRight, english},
            {"right-to-left", WritingDirection::RightToLeft, UyghurParagraph() + u" " + UyghurParagraph()}};
  }

  static Point PointAt(const ui::TextInput& input, std::size_t index) {
    const auto& editor = input.Editor();
    const Rect caret = editor->ConvertRectToView(editor->Measure().CaretRect(index), nullptr);
    return {caret.MidX() + 1, caret.MidY()};
  }

  void LongPress(Point at) {
    ui_.TouchDown(at);
    ui_.Advance(0.5);
    ui_.TouchUp(at);
  }

  // The field's caret in the field's coordinates.
  static Rect CaretInField(const ui::TextField& field) {
    return field.Editor()->ConvertRectToView(field.Editor()->CaretView()->Frame(), &field);
  }

  static Rect Inside(const Rect& frame) {
    return Rect(frame.MinX() + 2, frame.MinY() + 2, frame.Width() - 4, frame.Height() - 4);
  }

  static std::filesystem::path Folder() {
    const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::shared_ptr<ui::View> root_;
};

// Plain Arabic letters, as a keyboard types them, and the same word in isolated forms.
constexpr char16_t kTypedArabic[] = u"\u0628\u0627\u0644\u0627 \u0628\u0644\u0628\u0644";
constexpr char16_t kIsolatedArabic[] = u"\uFE8F\uFE8D\uFEDD\uFE8D \uFE8F\uFEDD\uFE8F\uFEDD";

TEST_F(TextInputPaintTest, AFieldsCaretAndTypedTextStandOnItsDirectionsSide) {
  struct Case {
    WritingDirection direction;
    std::u16string typed;
    bool right;
  };
  const std::vector<Case> cases = {{WritingDirection::RightToLeft, kTypedArabic, true},
                                   {WritingDirection::LeftToRight, u"lughet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right ? "right to left" : "left to right");
    auto field = AddField(Rect(10, 40, 300, 36), c.direction);
    ASSERT_TRUE(field->BecomeFirstResponder());
    ui_.Pump();
    ASSERT_TRUE(field->Editor()->CaretVisible());
    const Rect caret = CaretInField(*field);
    const double inset = ui::TextField::kHorizontalInset;
    if (c.right) {
      EXPECT_NEAR(caret.MaxX(), 300 - inset, 1.5);
    } else {
      EXPECT_NEAR(caret.MinX(), inset, 1.5);
    }
    ui_.Type(c.typed);
    EXPECT_EQ(field->Text(), c.typed);
    const auto ink = InkBounds(Paint(*root_), Inside(field->Frame()), kWhite);
    ASSERT_TRUE(ink);
    if (c.right) {
      EXPECT_NEAR(ink->MaxX(), 10 + 300 - inset, 3);
      EXPECT_GT(ink->MinX(), 10 + 150);
    } else {
      EXPECT_NEAR(ink->MinX(), 10 + inset, 3);
      EXPECT_LT(ink->MaxX(), 10 + 150);
    }
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, ArabicTypedAsPlainLettersIsDrawnJoined) {
  auto field = AddField(Rect(10, 40, 300, 36), WritingDirection::RightToLeft);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui_.Type(kTypedArabic);
  field->ResignFirstResponder();
  ui_.Pump();
  const ui::TextStyle style = field->Editor()->Box()->LayoutStyle();
  // Joined forms are narrower than the isolated ones, and as wide as the converter's own
  // joined presentation forms.
  const double typed = render::TextLayout(kTypedArabic, style).Size().width;
  const double shaped = render::TextLayout(Converter().ShapeArabic(kTypedArabic), style).Size().width;
  const double isolated = render::TextLayout(kIsolatedArabic, style).Size().width;
  EXPECT_LT(typed, isolated - 4);
  EXPECT_NEAR(typed, shaped, 1);
  const auto ink = InkBounds(Paint(*root_), Inside(field->Frame()), kWhite);
  ASSERT_TRUE(ink);
  EXPECT_LT(ink->Width(), isolated - 2);
}

TEST_F(TextInputPaintTest, AnArrowWithoutShiftPutsTheCaretOnItsSideOfTheSelection) {
  struct Case {
    WritingDirection direction;
    std::u16string text;
    TextRange selected;
    std::size_t right, left;  // where each arrow leaves the caret
  };
  // In right-to-left text a selection's start is its right end.
  const Case cases[] = {{WritingDirection::RightToLeft, kTypedArabic, {5, 4}, 5, 9},
                        {WritingDirection::LeftToRight, u"lughet bar", {7, 3}, 10, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction == WritingDirection::RightToLeft ? "right to left" : "left to right");
    auto field = AddField(Rect(10, 40, 300, 36), c.direction);
    field->SetText(c.text);
    ASSERT_TRUE(field->BecomeFirstResponder());
    for (const auto& [key, caret] :
         {std::pair{ui::Key::Right, c.right}, std::pair{ui::Key::Left, c.left}}) {
      field->SetSelectedRange(c.selected);
      EXPECT_TRUE(ui_.TypeKeyCommand({key, {}, ui::KeyModifier::None}));
      EXPECT_EQ(field->SelectedRange(), (TextRange{caret, 0}));
    }
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, TapsInMixedTextPutTheCaretAtUtf16Indices) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::size_t> indices;
  };
  const std::vector<Case> cases = {
      // Two pairs (mathematical bold A and B) before an Arabic word.
      {"pair", u"ab \U0001D400\U0001D401 \u0628\u0644\u0627", {1, 2, 3, 5, 7, 9, 10}},
      {"chinese", u"\u8BCD\u5178 \u0628\u0644\u0627 ab", {1, 2, 5, 6, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = AddField(Rect(10, 40, 300, 36), WritingDirection::LeftToRight);
    field->SetText(c.text);
    ui_.Pump();
    for (const std::size_t index : c.indices) {
      SCOPED_TRACE(index);
      ui_.Tap(PointAt(*field, index));
      ui_.Advance(0.5);  // no double tap
      EXPECT_EQ(field->SelectedRange(), (TextRange{index, 0}));
      // The caret view stands where the measurement puts the index's caret.
      const Rect expected = field->Editor()->ConvertRectFromView(
          field->Editor()->Measure().CaretRect(index), field->Editor()->Box().get());
      EXPECT_EQ(field->Editor()->CaretRect(), expected);
    }
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, ALongPressSelectsOneWordOfEachScriptWithTheMenuAboveIt) {
  const std::u16string uyghur = UyghurParagraph();
  const std::size_t uyghurWord = uyghur.find(u' ', uyghur.size() / 2) + 2;
  const std::u16string english = u"a \U0001F600 lookup in the dictionary shows the headword";
  const std::u16string chinese = u"\u6211\u4EEC\u5B66\u4E60\u4E2D\u6587\u8BCD\u5178";
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t pressed;
    WritingDirection direction;
  };
  const std::vector<Case> cases = {
      {"english", english, 6, WritingDirection::LeftToRight},
      {"uyghur", uyghur, uyghurWord, WritingDirection::RightToLeft},
      {"chinese", chinese, 5, WritingDirection::LeftToRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = AddTextView(Rect(10, 200, 298, 200), c.text);
    view->SetBaseWritingDirection(c.direction, {0, 0});
    view->SetTextAlignment(ui::TextAlignment::Natural);
    view->LayoutIfNeeded();
    LongPress(PointAt(*view, c.pressed));
    const TextRange expected = ui::TextMeasurement::WordRangeAt(c.text, c.pressed);
    EXPECT_EQ(view->SelectedRange(), expected);
    EXPECT_GT(expected.length, 0u);
    EXPECT_LT(expected.length, c.text.size());
    if (c.text == english) {
      EXPECT_EQ(expected, (TextRange{5, 6}));  // after the pair's two units
    }
    if (c.text == uyghur) {
      // A word runs between spaces.
      EXPECT_EQ(c.text[expected.location - 1], u' ');
      EXPECT_EQ(c.text.find(u' ', expected.location), expected.End());
    }
    auto& menu = ui::MenuController::Shared();
    ASSERT_TRUE(menu.MenuVisible());
    ASSERT_NE(menu.MenuView(), nullptr);
    const Rect selection =
        view->Editor()->ConvertRectToView(view->Editor()->SelectionBounds(), nullptr);
    EXPECT_LE(uitest::UiHarness::FrameInWindow(*menu.MenuView()).MaxY(), selection.MinY());
    view->SetSelectedRange({0, 0});
    view->ResignFirstResponder();
    view->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, ATextViewFitsTheHeightItsTextIsDrawnAt) {
  auto view = AddTextView(Rect(10, 40, 298, 30), UyghurParagraph());
  view->SetBaseWritingDirection(WritingDirection::RightToLeft, {0, 0});
  view->SetTextAlignment(ui::TextAlignment::Right);
  view->SizeToFit();
  view->LayoutIfNeeded();
  const auto& box = view->Editor()->Box();
  const render::TextLayout drawn(box->Text(), box->LayoutStyle());
  ASSERT_GE(drawn.LineCount(), 3);
  EXPECT_EQ(view->Frame().Width(), 298);
  EXPECT_NEAR(view->Frame().Height(), drawn.Size().height + 2 * ui::TextView::kVerticalInset, 0.01);
  EXPECT_EQ(view->ContentSize().height, view->Frame().Height()) << "scrolled, its end shows whole";
  EXPECT_EQ(box->Frame().Width(), 298 - 2 * ui::TextView::kHorizontalInset);
  const auto ink = InkBounds(Paint(*root_), root_->Bounds(), kWhite);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->MinY(), 40);
  EXPECT_LE(ink->MaxY(), view->Frame().MaxY());
  EXPECT_GT(ink->Height(), drawn.Size().height - drawn.Size().height / drawn.LineCount());
}

TEST_F(TextInputPaintTest, ATextViewLaysOutEachParagraphInItsOwnDirectionAtOnce) {
  const std::u16string word = Converter().ShapeArabic(u"\u0643\u0649\u062A\u0627\u0628");
  // Natural until set: the first paragraph begins in Latin, the second in Arabic.
  const std::u16string first = u"abc " + word;
  const std::u16string second = word + u" abc";
  auto view = AddTextView(Rect(10, 200, 298, 100), first + u"\n" + second);
  view->SetEditable(true);
  view->SetTextAlignment(ui::TextAlignment::Natural);
  ASSERT_TRUE(view->BecomeFirstResponder());
  const std::size_t at = first.size() + 1;
  const std::size_t caret = at + 2;
  view->SetSelectedRange({caret, 0});
  // Whether "abc" stands left of the word in the paragraph that starts at `start`.
  const auto latinLeft = [&](std::size_t start, std::size_t latin, std::size_t arabic) {
    const auto& laid = view->Editor()->Measure();
    const auto x = [&](std::size_t from, std::size_t length) {
      const auto rects = laid.SelectionRects({start + from, length});
      return rects.empty() ? 0.0 : rects.front().MidX();
    };
    return x(latin, 3) < x(arabic, word.size());
  };
  EXPECT_TRUE(latinLeft(0, 0, 4));
  EXPECT_TRUE(latinLeft(at, word.size() + 1, 0));  // right to left: the word first, at the right

  const auto& editor = *view->Editor();
  const auto caretShown = [&] { return editor.CaretView()->Frame(); };
  view->SetBaseWritingDirection(WritingDirection::LeftToRight, {at, 0});
  EXPECT_TRUE(latinLeft(0, 0, 4));
  EXPECT_FALSE(latinLeft(at, word.size() + 1, 0)) << "the second paragraph at once";
  EXPECT_EQ(view->SelectedRange(), (TextRange{caret, 0}));
  EXPECT_EQ(caretShown(), editor.CaretRect());
  view->SetBaseWritingDirection(WritingDirection::RightToLeft, {0, 0});
  EXPECT_FALSE(latinLeft(0, 0, 4));
  EXPECT_FALSE(latinLeft(at, word.size() + 1, 0));
  EXPECT_EQ(caretShown(), editor.CaretRect());
  render::Renderer::WriteViewPng(*root_, Folder() / "text-view-paragraph-directions.png", 2);
  view->ResignFirstResponder();
}

// Whether some pixel inside `area` (points) shows `colour`.
bool Shows(const render::Bitmap& bitmap, const Rect& area, const Rgba& colour,
           double tolerance = 0.04) {
  const double s = bitmap.Scale();
  for (int y = static_cast<int>(area.MinY() * s); y < static_cast<int>(area.MaxY() * s); ++y) {
    for (int x = static_cast<int>(area.MinX() * s); x < static_cast<int>(area.MaxX() * s); ++x) {
      if (Rgba::FromPixel(bitmap.Pixel(x, y)).Near(colour, tolerance)) return true;
    }
  }
  return false;
}

// A translucent colour as it shows over white.
Rgba OverWhite(const ui::Color& c) {
  return {c.red * c.alpha + 1 - c.alpha, c.green * c.alpha + 1 - c.alpha,
          c.blue * c.alpha + 1 - c.alpha, 1};
}


// A long text out of editing shows from its start, cut at its end: a tap there puts the caret
// where the finger was, in the text as it was shown, and editing does not scroll it away.
TEST_F(TextInputPaintTest, ATapOnALongTextCutAtItsEndPutsTheCaretWhereTheFingerWas) {
  const std::vector<LongText> cases = LongTexts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = AddField(Rect(10, 40, 300, 36), c.direction);
    field->SetText(c.text);
    ui_.Pump();
    for (const std::size_t index : {std::size_t{6}, std::size_t{20}}) {
      SCOPED_TRACE(index);
      const Point at = PointAt(*field, index);
      ui_.Tap(at);
      ui_.Advance(0.5);  // no double tap
      EXPECT_EQ(field->SelectedRange(), (TextRange{index, 0}));
      const Rect caret = field->Editor()->ConvertRectToView(field->Editor()->CaretView()->Frame(), nullptr);
      EXPECT_NEAR(caret.MidX(), at.x - 1, 1.5) << "the text moved under the finger";
      field->ResignFirstResponder();
      ui_.Pump();
    }
    field->RemoveFromSuperview();
  }
}

// A one-line field given more text than it holds, in each direction: typed word by word, the text
// stays on its line inside the field and scrolls so that the caret and the text before it show;
// Home brings the text's start back; a short text after it stands on its side unscrolled; out of
// editing the text is cut with an ellipsis where it ends (right for left-to-right, left for
// right-to-left) and starts at its own side. Each state is painted, written and read back.
// An emoji with a skin tone typed at the start of a long text, in either direction: pango gives
// its modifier no width, and the field still scrolls the whole emoji beside the caret into view.
TEST_F(TextInputPaintTest, ACharacterTypedAtTheStartOfALongTextShowsWhole) {
  const double inset = ui::TextField::kHorizontalInset;
  const double margin = ui::MeasuredText::kCaretWidth / 2;
  const std::u16string emoji = u"\U0001F44D\U0001F3FD";
  for (const auto& c : LongTexts()) {
    SCOPED_TRACE(c.name);
    const Rect frame(10, 40, 300, 36);
    auto field = AddField(frame, c.direction);
    ASSERT_TRUE(field->BecomeFirstResponder());
    ui_.Type(c.text);
    ASSERT_TRUE(ui_.TypeKeyCommand({ui::Key::Home, {}, ui::KeyModifier::None}));
    ui_.Type(emoji);
    ui_.Pump();
    const auto& editor = *field->Editor();
    ASSERT_EQ(editor.SelectedRange(), (ui::TextRange{emoji.size(), 0}));
    const auto rects = editor.Measure().SelectionRects({0, emoji.size()});
    ASSERT_FALSE(rects.empty());
    double low = 1e9;
    double high = -1e9;
    for (const Rect& r : rects) {
      const Rect shown = editor.ConvertRectToView(r, field.get());
      low = std::min(low, shown.MinX());
      high = std::max(high, shown.MaxX());
    }
    EXPECT_GT(high - low, 10) << "an emoji's width";
    EXPECT_GE(low, inset - margin - 0.01);
    EXPECT_LE(high, frame.Width() - inset + margin + 0.01);
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, ALongTextStaysOnTheFieldsLineWithTheCaretInViewAndIsCutAtItsEnd) {
  const std::vector<LongText> cases = LongTexts();
  const double inset = ui::TextField::kHorizontalInset;
  const double margin = ui::MeasuredText::kCaretWidth / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool rtl = c.direction == WritingDirection::RightToLeft;
    const Rect frame(10, 40, 300, 36);
    auto field = AddField(frame, c.direction);
    ASSERT_TRUE(field->BecomeFirstResponder());
    const auto& editor = *field->Editor();
    // The caret lies in the field's text area, where it is painted.
    const auto caretInView = [&] {
      EXPECT_EQ(editor.Measure().LineCount(), 1);
      EXPECT_TRUE(editor.CaretVisible());
      const Rect caret = CaretInField(*field);
      EXPECT_GE(caret.MinX(), inset - margin - 0.01);
      EXPECT_LE(caret.MaxX(), frame.Width() - inset + margin + 0.01);
      EXPECT_GE(caret.MinY(), 0);
      EXPECT_LE(caret.MaxY(), frame.Height());
      return caret.Offset(frame.X(), frame.Y());
    };
    // Whatever the field paints stays inside it: nothing above or below (a label's place), nor
    // beside it.
    const auto onItsLine = [&](const render::Bitmap& picture) {
      EXPECT_FALSE(InkBounds(picture, Rect(0, 0, 320, frame.MinY() - 0.5), kWhite));
      EXPECT_FALSE(InkBounds(picture, Rect(0, frame.MaxY() + 0.5, 320, 60), kWhite));
      EXPECT_FALSE(InkBounds(picture, Rect(0, frame.MinY(), frame.MinX() - 0.5, frame.Height()), kWhite));
      EXPECT_FALSE(InkBounds(picture, Rect(frame.MaxX() + 0.5, frame.MinY(), 320 - frame.MaxX() - 0.5,
                                           frame.Height()),
                             kWhite));
    };
    const auto picture = [&](const std::string& state) {
      ui_.Pump();
      const auto file = Folder() / ("text-field-long-" + std::string(c.name) + "-" + state + ".png");
      render::Renderer::WriteViewPng(*root_, file, 2);
      return render::Bitmap::ReadPng(file, 2);
    };
    const Rgba caretColour = Rgba::Of(ui::TextEditor::kCaretColor);
    // The caret's middle, clear of its antialiased edges.
    const auto core = [](const Rect& caret) {
      return Rect(caret.MidX() - 0.5, caret.MinY() + 2, 1, caret.Height() - 4);
    };

    for (std::size_t from = 0; from < c.text.size();) {
      std::size_t to = c.text.find(u' ', from + 1);
      to = to == std::u16string::npos ? c.text.size() : to;
      ui_.Type(std::u16string_view(c.text).substr(from, to - from));
      from = to;
      caretInView();
    }
    ASSERT_EQ(field->Text(), c.text);
    {
      const Rect caret = caretInView();
      // At the end of the text: the right end of the area for left to right, the left for right
      // to left, with the text's last letters beside it.
      EXPECT_NEAR(caret.MidX(), rtl ? frame.MinX() + inset : frame.MaxX() - inset, 2);
      // Laid out whole while edited (scrolled, not cut): its ends lie far apart.
      const auto& laid = editor.Measure();
      EXPECT_GT(std::abs(laid.CaretRect(c.text.size()).MidX() - laid.CaretRect(0).MidX()),
                3 * frame.Width());
      const auto shown = picture("typed");
      onItsLine(shown);
      EXPECT_TRUE(Shows(shown, core(caret), caretColour));
      const Rect beside = rtl ? Rect(caret.MaxX() + 1, frame.MinY() + 4, 20, frame.Height() - 8)
                              : Rect(caret.MinX() - 21, frame.MinY() + 4, 20, frame.Height() - 8);
      EXPECT_TRUE(InkBounds(shown, beside, kWhite));
    }

    ASSERT_TRUE(ui_.TypeKeyCommand({ui::Key::Home, {}, ui::KeyModifier::None}));
    {
      const Rect caret = caretInView();
      EXPECT_NEAR(caret.MidX(), rtl ? frame.MaxX() - inset : frame.MinX() + inset, 2);
      const auto shown = picture("start");
      onItsLine(shown);
      EXPECT_TRUE(Shows(shown, core(caret), caretColour));
    }

    // Out of editing: one line, the start at its side, the ellipsis at the end.
    field->ResignFirstResponder();
    EXPECT_EQ(editor.Measure().LineCount(), 1);
    {
      const auto shown = picture("cut");
      onItsLine(shown);
      const auto ink = InkBounds(shown, Inside(frame), kWhite);
      ASSERT_TRUE(ink);
      EXPECT_NEAR(rtl ? ink->MaxX() : ink->MinX(), rtl ? frame.MaxX() - inset : frame.MinX() + inset,
                  3);
      EXPECT_GT(ink->Width(), frame.Width() - 2 * inset - 12) << "the line is full";
      // The ellipsis's dots are low and short; the letters at the start are taller.
      const auto strip = [&](bool left) {
        const Rect area = left ? Rect(ink->MinX(), frame.MinY() + 2, 5, frame.Height() - 4)
                               : Rect(ink->MaxX() - 5, frame.MinY() + 2, 5, frame.Height() - 4);
        const auto part = InkBounds(shown, area, kWhite);
        return part ? part->Height() : 0.0;
      };
      const double atEnd = strip(rtl);
      const double atStart = strip(!rtl);
      EXPECT_GT(atEnd, 0);
      EXPECT_LT(atEnd, 4) << "the dots of an ellipsis";
      EXPECT_GT(atStart, 6);
    }

    // A short text after the long one stands on its side, unscrolled.
    ASSERT_TRUE(field->BecomeFirstResponder());
    ASSERT_TRUE(field->SendAction("selectAll:", nullptr));
    ui_.Type(rtl ? std::u16string(kTypedArabic) : u"lughet");
    {
      const Rect caret = caretInView();
      const auto shown = picture("short");
      const auto ink = InkBounds(shown, Inside(frame), kWhite);
      ASSERT_TRUE(ink);
      EXPECT_NEAR(rtl ? ink->MaxX() : ink->MinX(), rtl ? frame.MaxX() - inset : frame.MinX() + inset,
                  3);
      EXPECT_LT(ink->Width(), frame.Width() / 2);
      // The whole word between its side and the caret.
      const double start = rtl ? frame.MaxX() - inset : frame.MinX() + inset;
      EXPECT_NEAR(std::abs(caret.MidX() - start), editor.Measure().Size().width, 1);
      EXPECT_NEAR(caret.MidX(), rtl ? ink->MinX() : ink->MaxX(), 3);
    }
    field->ResignFirstResponder();
    field->RemoveFromSuperview();
  }
}

TEST_F(TextInputPaintTest, Pictures) {
  // Each picture is read back from its file and looked at where its subject is drawn.
  const auto written = [](const std::string& name, const auto& paint) {
    paint(Folder() / name);
    return render::Bitmap::ReadPng(Folder() / name, 2);
  };
  const auto view = [&](const std::string& name) {
    return written(name,
                   [&](const auto& file) { render::Renderer::WriteViewPng(*root_, file, 2); });
  };
  const auto screen = [&](const std::string& name) {
    ui_.Display();
    return written(name, [](const auto& file) { render::Renderer::WriteScreenPng(file, 2); });
  };
  // Fields with their carets, one in each direction: the text stands on its direction's side,
  // inside the field, and the other field is empty.
  auto rtl = AddField(Rect(10, 40, 300, 36), WritingDirection::RightToLeft);
  auto ltr = AddField(Rect(10, 90, 300, 36), WritingDirection::LeftToRight);
  ASSERT_TRUE(rtl->BecomeFirstResponder());
  ui_.Type(kTypedArabic);
  {
    const auto picture = view("text-field-right-to-left.png");
    const auto ink = InkBounds(picture, Inside(rtl->Frame()), kWhite);
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->MinX(), rtl->Frame().MidX());
    EXPECT_FALSE(InkBounds(picture, Inside(ltr->Frame()), kWhite));
  }
  ASSERT_TRUE(ltr->BecomeFirstResponder());
  ui_.Type(u"lughet");
  {
    const auto picture = view("text-field-left-to-right.png");
    const auto ink = InkBounds(picture, Inside(ltr->Frame()), kWhite);
    ASSERT_TRUE(ink);
    EXPECT_LT(ink->MaxX(), ltr->Frame().MidX());
  }
  ltr->ResignFirstResponder();

  // A selection from English into Uyghur: its colour behind the selected text, none before it.
  const std::u16string mixed =
      u"dictionary " + Converter().ShapeArabic(u"\u0644\u06C7\u063A\u06D5\u062A \u0626\u0649\u0645\u0644\u0627") +
      u" lookup";
  auto text = AddTextView(Rect(10, 200, 298, 80), mixed);
  text->SetSelectedRange({4, 12});
  ui_.Pump();
  {
    const auto picture = view("text-view-selection.png");
    const auto& editor = text->Editor();
    ASSERT_FALSE(editor->SelectionViews().empty());
    const Rgba selected = OverWhite(ui::TextEditor::kSelectionColor);
    for (const auto& part : editor->SelectionViews()) {
      EXPECT_TRUE(Shows(picture, editor->ConvertRectToView(part->Frame(), root_.get()), selected));
    }
    const Rect before = editor->ConvertRectToView(editor->Measure().CaretRect(1), root_.get());
    EXPECT_FALSE(Shows(picture, Rect(before.MinX(), before.MinY(), 4, before.Height()), selected));
  }
  text->SetSelectedRange({0, 0});

  // The edit menu over the selection after a long press, in the screen.
  LongPress(PointAt(*text, 2));
  auto& menu = ui::MenuController::Shared();
  ASSERT_TRUE(menu.MenuVisible());
  ASSERT_NE(menu.MenuView(), nullptr);
  {
    const auto picture = screen("edit-menu.png");
    const Rect shown = uitest::UiHarness::FrameInWindow(*menu.MenuView());
    const Rgba menuColour = OverWhite(*menu.MenuView()->BackgroundColor());
    EXPECT_TRUE(Shows(picture, Inside(shown), menuColour));
    EXPECT_FALSE(Shows(picture, shown.Offset(0, -shown.Height() - 2), menuColour));
  }
  text->SetSelectedRange({0, 0});

  // The keyboard area: an input view with an accessory bar above it, at the bottom of the screen.
  auto keyboard = ui::View::Create(Rect(0, 0, 320, 216));
  keyboard->SetBackgroundColor(ui::Color::Rgba(0.82, 0.84, 0.87));
  Add(*keyboard, Rect(8, 10, 40, 44), ui::Color::WhiteColor());
  Add(*keyboard, Rect(56, 10, 40, 44), ui::Color::WhiteColor());
  auto bar = ui::View::Create<ui::Toolbar>(Rect(0, 0, 320, 44));
  bar->SetItems({std::make_shared<ui::BarButtonItem>(u"RTL", ui::BarButtonItemStyle::Bordered),
                 ui::BarButtonItem::FlexibleSpace(),
                 std::make_shared<ui::BarButtonItem>(u"OK", ui::BarButtonItemStyle::Bordered)});
  rtl->SetInputView(keyboard);
  rtl->SetInputAccessoryView(bar);
  ASSERT_TRUE(rtl->BecomeFirstResponder());
  ui_.Advance(1);
  ASSERT_TRUE(ui::KeyboardArea::Shared().Visible());
  {
    const auto picture = screen("keyboard-area.png");
    constexpr double kTop = 568 - 216;
    EXPECT_TRUE(At(picture, 200, kTop + 1).Near(Rgba::Of(*keyboard->BackgroundColor())));
    EXPECT_TRUE(At(picture, 200, 567).Near(Rgba::Of(*keyboard->BackgroundColor())));
    EXPECT_TRUE(At(picture, 28, kTop + 32).Near(kWhite)) << "a key";
    EXPECT_TRUE(At(picture, 160, kTop - 43).Near(Rgba::Of(*bar->BackgroundColor()))) << "the bar";
    EXPECT_TRUE(At(picture, 160, kTop - 1).Near(Rgba::Of(*bar->BackgroundColor())));
    EXPECT_TRUE(At(picture, 160, kTop - 46).Near(kWhite)) << "the screen above the area";
  }
  rtl->ResignFirstResponder();
  ui_.Advance(1);
}

}  // namespace
}  // namespace rendertest
