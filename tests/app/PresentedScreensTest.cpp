// The screens the toolkit presents over the entry page, in the application's fonts and as they are
// painted: the mail composer of the share sheet and the dictionary view of the definition button
// (with the bundled English dictionary). Each text starts right below the line above it, for
// short and long texts; pictures of each state go to the tests' output folder.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/main/EnglishDefinitions.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "tests/app/EntryPageTest.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/TestOutput.h"
#include "tests/render/Pixels.h"

namespace uydict::testing {
namespace {

using Sheet = TranslationViewController::MyActionSheet;

class PresentedScreensTest : public EntryPageTest {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
  PresentedScreensTest() { render::Renderer::InstallTextMeasurement(); }

  // The empty space between the ink of `above` and the first ink below its frame, in points, as
  // the screen is painted; writes the picture.
  static double GapBelow(const ui::View& above, const std::string& picture) {
    const render::Bitmap screen = render::Renderer::PaintScreen(2);
    render::Renderer::WriteScreenPng(OutputFolder() / picture, 2);
    const rendertest::Rgba white{1, 1, 1, 1};
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(above);
    const auto line = rendertest::InkBounds(screen, frame, white);
    const auto below = rendertest::InkBounds(
        screen, ui::Rect(0, frame.MaxY(), frame.MaxX(), 568 - frame.MaxY()), white);
    if (!line || !below) {
      ADD_FAILURE() << picture << ": no text";
      return -1;
    }
    return below->MinY() - line->MaxY();
  }

  // At most this much space between two lines that follow each other.
  static constexpr double kFollows = 24;
};

TEST_F(PresentedScreensTest, TheComposersBodyStartsRightBelowTheSubject) {
  std::u16string many;
  for (int i = 0; i < 40; ++i) many += u"قۇر ";
  const struct {
    const char* name;
    std::u16string word;
    std::u16string definition;
  } cases[] = {
      {"short", u"كىتاب", u"book"},
      {"a paragraph", u"ئۇيغۇرچە", many},
      {"a long headword", u"ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون ناملىرى", u"names of countries\nand regions"},
  };
  ui.App().SetCanSendMail(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ug = Dict(std::string("ug-") + c.name, 0, 1, {{c.word, c.definition}});
    ShowPrimary();
    page->ShowEntry(Request(c.word), {ug});
    Settle();
    page->uAction()->Click();
    const auto sheet = std::dynamic_pointer_cast<Sheet>(ui.App().ShownSheets().back());
    ASSERT_NE(sheet, nullptr);
    sheet->Delegate()->Clicked(*sheet, Sheet::kMailIndex);
    sheet->DismissWithClickedButtonIndex(Sheet::kMailIndex, false);
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
    const auto mail =
        std::dynamic_pointer_cast<ui::MailComposeViewController>(page->PresentedViewController());
    ASSERT_NE(mail, nullptr);
    ui.Display();
    const double gap = GapBelow(*mail->SubjectLabel(), std::string("Composer-") + c.name + ".png");
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, kFollows);
    // One-line fields: a long subject is cut, in the bar's title and in its own line.
    LayoutRules rules;
    rules.mayCut = {mail->Bar()->TitleLabel().get(), mail->SubjectLabel().get()};
    for (const auto& fault : LayoutFaults(std::string("composer, ") + c.name, rules)) {
      ADD_FAILURE() << fault;
    }
    mail->Cancel();
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  }
}

TEST_F(PresentedScreensTest, TheDictionaryViewsDefinitionStartsRightBelowTheHeadword) {
  const auto definitions = std::make_shared<EnglishDefinitions>(EnglishDefinitions::BundledFile());
  ui.App().SetDefinitionProvider(
      [definitions](std::u16string_view term) { return definitions->Definition(term); });
  const struct {
    const char* term;
    bool known;
  } cases[] = {{"buffalo", true}, {"book", true}, {"run", true}, {"qzxj", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    const std::u16string term = ns::Utf8ToUtf16(c.term);
    auto en = Dict(std::string("en-") + c.term, 1, 1, {{term, u"-"}});
    Catalogue({{en}});
    ShowPrimary();
    page->ShowEntry(Request(term), {en});
    Settle();
    page->uDefinition()->Click();
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
    using Dictionary = ui::ReferenceLibraryViewController;
    const auto view = std::dynamic_pointer_cast<Dictionary>(page->PresentedViewController());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Definition().has_value(), c.known);
    ui.Display();
    const double gap = GapBelow(*view->TermLabel(), std::string("Define-") + c.term + ".png");
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, kFollows);
    // A definition longer than the screen runs on below it, in its scroll view.
    LayoutRules rules;
    rules.mayCut.insert(view->DefinitionLabel().get());
    for (const auto& fault : LayoutFaults(std::string("define ") + c.term, rules)) ADD_FAILURE() << fault;
    view->DismissViewController(false, nullptr);
    ui.Advance(0.1);
  }
}

}  // namespace
}  // namespace uydict::testing
