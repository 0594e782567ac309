// What laying text out costs, counted on the real measurement: a keystroke lays out what it
// changed once (the text view's whole text of one paragraph, a field's line), with its frame
// painted; the caret's blinks, frames painted with nothing changed, taps and arrow moves lay out
// nothing.

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/KeyCommand.h"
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
std::u16string LongText() {
  std::u16string text;
  while (text.size() < 5000) text += u"a quick brown fox jumps over the lazy dog ";
  text.resize(5000);
  return text;
}

class TextLayoutCountTest : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    root_ = Root(320, 548);
    root_->SetFrame(Rect(0, 20, 320, 548));
    ui_.Window()->AddSubview(root_);
    ui_.Window()->MakeKeyAndVisible();
    ui_.Pump();
  }
  void TearDown() override {
    if (counting_) counting_->Uninstall();
    PaintFixture::TearDown();
  }
  // From now on, layouts are counted.
  CountingTextMeasurement& Count() {
    counting_ = CountingTextMeasurement::Install();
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
  view->SetText(LongText());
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

}  // namespace
}  // namespace rendertest
