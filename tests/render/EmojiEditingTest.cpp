// Emoji in a text field: a sequence with a skin tone, a family of people joined by zero-width
// joiners and a flag each draw as one colour picture, and each is one character to the caret, a
// selection, a tap, backspace and delete forward; so are a plain surrogate pair and a letter with
// a combining mark. The editing runs on the real measurement and on the fixed-advance one, whose
// steps are code points.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/FixedAdvanceTextMeasurement.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using ui::Point;
using ui::Rect;
using ui::TextRange;

struct Character {
  const char* name;
  std::u16string text;
  bool emoji;  // drawn as a colour picture
};

const std::vector<Character>& Characters() {
  static const std::vector<Character> characters = {
      {"skin tone", u"\U0001F44D\U0001F3FD", true},
      {"joined family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
      {"flag", u"\U0001F1E8\U0001F1F3", true},
      {"surrogate pair", u"\U0001F600", true},
      {"combining mark", u"e\u0301", false},
  };
  return characters;
}

class EmojiEditingTest : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    root_ = Root(320, 200);
    ui_.Window()->AddSubview(root_);
    ui_.Window()->MakeKeyAndVisible();
    field_ = ui::View::Create<ui::TextField>(Rect(10, 40, 300, 36));
    field_->SetFont(AppFont(18));
    root_->AddSubview(field_);
    ui_.Pump();
  }

  // The character's left and right edges in the window, where the carets before and after it
  // stand.
  std::pair<double, double> Edges(std::size_t start, std::size_t end) const {
    const auto& editor = *field_->Editor();
    const ui::MeasuredText& measured = editor.Measure();
    const auto x = [&](std::size_t index) {
      return editor.ConvertRectToView(measured.CaretRect(index), nullptr).MidX();
    };
    return {x(start), x(end)};
  }

  void Key(ui::Key key, bool shift = false) {
    EXPECT_TRUE(ui_.TypeKeyCommand(
        {key, {}, shift ? ui::KeyModifier::Shift : ui::KeyModifier::None}));
  }

  std::shared_ptr<ui::View> root_;
  std::shared_ptr<ui::TextField> field_;
};

TEST_F(EmojiEditingTest, EachIsOneCharacterToTheCaretASelectionATapAndTheDeleteKeys) {
  struct Measurement {
    const char* name;
    std::shared_ptr<ui::TextMeasurement> measurement;
  };
  const std::vector<Measurement> measurements = {
      {"pango", ui::TextMeasurement::Installed()},
      {"fixed advance", std::make_shared<ui::FixedAdvanceTextMeasurement>()}};
  for (const auto& m : measurements) {
    SCOPED_TRACE(m.name);
    ui::TextMeasurement::Install(m.measurement);
    for (const Character& c : Characters()) {
      SCOPED_TRACE(c.name);
      const std::u16string text = u"a" + c.text + u"b";
      const std::size_t start = 1;
      const std::size_t end = 1 + c.text.size();
      field_->SetText(text);
      ASSERT_TRUE(field_->BecomeFirstResponder());
      ui_.Pump();

      // The arrows step over it whole, and Shift takes it whole.
      field_->SetSelectedRange({start, 0});
      Key(ui::Key::Right);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{end, 0}));
      Key(ui::Key::Left);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
      Key(ui::Key::Right, true);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, c.text.size()}));
      Key(ui::Key::Left, true);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
      field_->SetSelectedRange({end, 0});
      Key(ui::Key::Left, true);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, c.text.size()}));

      // A caret set inside it stands before it; a selection that ends inside it takes it whole.
      for (std::size_t inside = start + 1; inside < end; ++inside) {
        SCOPED_TRACE(inside);
        field_->SetSelectedRange({inside, 0});
        EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
        field_->SetSelectedRange({0, inside});
        EXPECT_EQ(field_->SelectedRange(), (TextRange{0, end}));
      }

      // A tap on its left part puts the caret before it, on its right part after it, though
      // both measurements hit code points inside it there.
      const auto [left, right] = Edges(start, end);
      const double y = uitest::UiHarness::FrameInWindow(*field_).MidY();
      ui_.Tap(Point(left + (right - left) * 0.3, y));
      ui_.Advance(0.5);  // no double tap
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
      ui_.Tap(Point(left + (right - left) * 0.7, y));
      ui_.Advance(0.5);
      EXPECT_EQ(field_->SelectedRange(), (TextRange{end, 0}));

      // Backspace after it and delete forward before it take it whole.
      field_->SetSelectedRange({end, 0});
      ui_.TypeBackspace();
      EXPECT_EQ(field_->Text(), u"ab");
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
      field_->SetText(text);
      field_->SetSelectedRange({start, 0});
      Key(ui::Key::DeleteForward);
      EXPECT_EQ(field_->Text(), u"ab");
      EXPECT_EQ(field_->SelectedRange(), (TextRange{start, 0}));
      field_->ResignFirstResponder();
      ui_.Pump();
    }
  }
}

// Each emoji is one picture in colours of its own (not a box or an outline in the text's red, nor
// a hand beside a swatch of skin), and a caret asked for inside it is drawn at its edge, not
// across it.
TEST_F(EmojiEditingTest, EachEmojiIsDrawnAsOneColourPictureWithTheCaretBesideIt) {
  field_->SetTextColor(ui::Color::Rgba(1, 0, 0));
  const Rect inside(field_->Frame().MinX() + 2, field_->Frame().MinY() + 2,
                    field_->Frame().Width() - 4, field_->Frame().Height() - 4);
  const Rgba caretColour = Rgba::Of(ui::TextEditor::kCaretColor);
  for (const Character& c : Characters()) {
    if (!c.emoji) continue;
    SCOPED_TRACE(c.name);
    field_->SetText(c.text);
    ui_.Pump();
    const render::Bitmap shown = Paint(*root_);
    const auto columns = InkColumns(shown, inside, kWhite);
    ASSERT_EQ(columns.size(), 1u) << "one picture";
    const auto [left, right] = columns.front();
    EXPECT_GT(right - left, 12) << "as wide as a picture at 18 points";
    const Rect glyph(left, inside.MinY(), right - left, inside.Height());
    EXPECT_GT(CountOffColour(shown, glyph, kRed), 100) << "in colours of its own";

    // Tapped on its left or its right part, or set inside it, the caret is drawn at that edge of
    // the picture, not across it.
    const auto caretDrawnAt = [&](double edge) {
      ui_.Pump();
      ASSERT_TRUE(field_->Editor()->CaretVisible());
      const render::Bitmap editing = Paint(*root_);
      const Rect beside(edge - 2.5, inside.MinY(), 5, inside.Height());
      EXPECT_GT(CountNear(editing, beside, caretColour, 0.05), 0) << "no caret at " << edge;
      const Rect within(left + 2, inside.MinY(), right - left - 4, inside.Height());
      EXPECT_EQ(CountNear(editing, within, caretColour, 0.05), 0) << "a caret in the picture";
    };
    const double y = uitest::UiHarness::FrameInWindow(*field_).MidY();
    ui_.Tap(Point(left + (right - left) * 0.3, y));
    caretDrawnAt(left);
    ui_.Tap(Point(left + (right - left) * 0.7, y));
    caretDrawnAt(right);
    for (std::size_t at = 1; at < c.text.size(); ++at) {
      SCOPED_TRACE(at);
      field_->SetSelectedRange({at, 0});
      caretDrawnAt(left);
    }
    std::string file = std::string("emoji-") + c.name + ".png";
    std::replace(file.begin(), file.end(), ' ', '-');
    const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    render::Renderer::WriteViewPng(*root_, folder / file, 2);
    field_->ResignFirstResponder();
    ui_.Pump();
  }
}

}  // namespace
}  // namespace rendertest
