// Every paragraph separator pango knows ("\r\n", "\r", "\n", U+2029) ends a paragraph as a line
// feed does: a label, a text view and a field show three lines written with any of them exactly
// as with "\n" (sizes and pixels), and the caret steps over each in one step.

#include <memory>
#include <string>

#include "platform/ui/KeyCommand.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

using ui::Rect;

struct LineEnd {
  const char* name;
  std::u16string end;
};
const LineEnd kLineEnds[] = {{"CR LF", u"\r\n"}, {"CR", u"\r"}, {"paragraph separator", u"\u2029"}};

std::u16string Lines(const std::u16string& end) { return u"one" + end + u"two" + end + u"three"; }

class LineEndTest : public PaintFixture {
 protected:
  // The view alone on a white root, painted.
  render::Bitmap PaintAlone(const std::shared_ptr<ui::View>& view) {
    auto root = Root(240, 140);
    root->AddSubview(view);
    root->LayoutIfNeeded();
    ui_.Display();
    auto bitmap = Paint(*root, 1);
    view->RemoveFromSuperview();
    return bitmap;
  }
};

TEST_F(LineEndTest, ALabelATextViewAndAFieldShowEveryLineEndAsALineFeed) {
  const auto label = [&](const std::u16string& text) {
    auto view = ui::View::Create<ui::Label>(Rect(10, 10, 200, 100));
    view->SetFont(AppFont(16));
    view->SetNumberOfLines(0);
    view->SetText(text);
    return view;
  };
  const auto textView = [&](const std::u16string& text) {
    auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 200, 120));
    view->SetFont(AppFont(16));
    view->SetText(text);
    return view;
  };
  const auto field = [&](const std::u16string& text) {
    auto view = ui::View::Create<ui::TextField>(Rect(10, 10, 200, 40));
    view->SetFont(AppFont(16));
    view->SetText(text);
    return view;
  };
  const std::u16string feeds = Lines(u"\n");
  const auto labelFits = label(feeds)->SizeThatFits({200, 0});
  const auto viewFits = textView(feeds)->SizeThatFits({200, 0});
  const auto labelShows = PaintAlone(label(feeds));
  const auto viewShows = PaintAlone(textView(feeds));
  const auto fieldShows = PaintAlone(field(feeds));
  for (const LineEnd& e : kLineEnds) {
    const std::u16string text = Lines(e.end);
    EXPECT_EQ(label(text)->SizeThatFits({200, 0}), labelFits) << e.name;
    EXPECT_EQ(textView(text)->SizeThatFits({200, 0}), viewFits) << e.name;
    EXPECT_EQ(LargestDifference(PaintAlone(label(text)), labelShows), 0) << e.name << ", label";
    EXPECT_EQ(LargestDifference(PaintAlone(textView(text)), viewShows), 0) << e.name << ", view";
    EXPECT_EQ(LargestDifference(PaintAlone(field(text)), fieldShows), 0) << e.name << ", field";
  }
}

TEST_F(LineEndTest, TheCaretStepsOverEachLineEndInOneStep) {
  const auto root = ShowScreenRoot();
  for (const LineEnd& e : kLineEnds) {
    auto view = ui::View::Create<ui::TextView>(Rect(10, 10, 200, 120));
    view->SetFont(AppFont(16));
    root->AddSubview(view);
    view->SetText(Lines(e.end));
    ASSERT_TRUE(view->BecomeFirstResponder());
    const auto press = [&](ui::Key key) {
      ui_.TypeKeyCommand(ui::KeyCommand{key, {}, ui::KeyModifier::None});
      return view->SelectedRange().location;
    };
    const std::size_t first = 3;  // after "one"
    const std::size_t second = first + e.end.size() + 3;  // after "two"
    view->SetSelectedRange({first, 0});
    EXPECT_EQ(press(ui::Key::Right), first + e.end.size()) << e.name;
    EXPECT_EQ(press(ui::Key::Left), first) << e.name;
    view->SetSelectedRange({second, 0});
    EXPECT_EQ(press(ui::Key::Right), second + e.end.size()) << e.name;
    EXPECT_EQ(press(ui::Key::Left), second) << e.name;
    // The caret after the line end stands at the next line's start, below the one before it.
    const Rect before = view->Editor()->Measure().CaretRect(first);
    const Rect after = view->Editor()->Measure().CaretRect(first + e.end.size());
    EXPECT_GT(after.MinY(), before.MinY()) << e.name;
    EXPECT_LT(after.MinX(), before.MinX()) << e.name;
    view->ResignFirstResponder();
    view->RemoveFromSuperview();
  }
}

}  // namespace
}  // namespace rendertest
