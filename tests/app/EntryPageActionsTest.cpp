// The entry page's actions: the bookmark and back buttons, the selection menu (copy, look up
// again, define, the reading title), sharing, a tap on a definition and one on a suggestion.

#include <algorithm>
#include <filesystem>

#include "app/Texts.h"
#include "data/FavoritesStore.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "platform/ns/UrlEncoding.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Button.h"
#include "script/TextUtil.h"
#include "tests/app/EntryPageTest.h"
#include "tests/app/TestOutput.h"

namespace uydict::testing {
namespace {

using Sheet = TranslationViewController::MyActionSheet;
using SheetDelegate = TranslationViewController::MyActionSheetDelegate;

// Fixture over the entry page test base that adds the steps the action tests share: find the
// controller presented over the primary page, choose a menu action from a long press, and open the
// share sheet for a one-entry dictionary.
class EntryPageActionsTest : public EntryPageTest {
 protected:
  std::shared_ptr<Page> Presented() const {
    // The dynamic cast gives null both when nothing is presented and when the presented controller
    // is not a Page, so callers check for null before using the result.
    return std::dynamic_pointer_cast<Page>(page->PresentedViewController());
  }
  void ChooseFromLongPress(std::size_t index, const std::string& action) {
    // The long press lands at a character index of the first definition, so the word under that
    // index is what the chosen action works on; at() throws if the page shows no definition.
    LongPressAt(*Definitions().at(0), index);
    ASSERT_TRUE(ui::MenuController::Shared().Choose(action));
    // The advance runs a little past the presentation duration, so a controller that the action
    // presents has finished sliding in before the caller inspects it.
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  }
  // The share sheet of the primary page for a word of a Uyghur-English dictionary, its texts
  // measured as they are painted.
  std::shared_ptr<Sheet> ShareSheet(const std::u16string& word, const std::u16string& definition) {
    render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
    // Both installs come before the page is shown and the sheet is built, so the sheet's texts are
    // laid out with the same measurement that paints them.
    render::Renderer::InstallTextMeasurement();
    ShowPrimary();
    page->ShowEntry(Request(word), {Dict("ug", 0, 1, {{word, definition}})});
    Settle();
    page->uAction()->Click();
    // at(0) throws when no sheet is shown; a shown sheet of another class yields null, which the
    // callers assert against.
    return std::dynamic_pointer_cast<Sheet>(ui.App().ShownSheets().at(0));
  }
};

// A click adds the word to the favourites store and the next click deletes it, with the button
// image following each outcome; a store that cannot be written leaves both unchanged.
TEST_F(EntryPageActionsTest, TheBookmarkButtonAddsThenDeletesAndFollowsWhatTheStoreDid) {
  auto en = Dict("en", 1, 1, {{u"apple", u"a fruit"}});
  ShowPrimary();
  page->ShowEntry(Request(u"apple"), {en});
  Settle();
  auto& button = *page->uAddbookmarkButton();
  ASSERT_TRUE(button.Enabled());
  // Kept so the image shown after the second click can be checked to have the same size as the
  // image shown before the first.
  const auto plain = button.Image();
  button.Click();
  EXPECT_TRUE(page->IsBookmarked());
  EXPECT_TRUE(FavoritesStore().Contains(u"apple"));
  EXPECT_EQ(button.Image(), ui::Image::Named(Texts::BookmarkedImage));
  button.Click();
  EXPECT_FALSE(page->IsBookmarked());
  EXPECT_FALSE(FavoritesStore().Contains(u"apple"));
  EXPECT_NE(button.Image(), ui::Image::Named(Texts::BookmarkedImage));
  ASSERT_NE(button.Image(), nullptr);
  EXPECT_EQ(button.Image()->Size(), plain->Size());

  // A store that cannot be written: the state and the image stay.
  const auto path = FavoritesStore().GetDatabasePath();
  // The database file is removed and a directory is created at its path, so the next write cannot
  // open the store as a file and the click has to leave things as they were.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path / "blocked");
  button.Click();
  EXPECT_FALSE(page->IsBookmarked());
  EXPECT_NE(button.Image(), ui::Image::Named(Texts::BookmarkedImage));
}

// One page is reused for all three cases; each first shows a word the dictionary holds, so the
// button is known to be enabled before the missing word is shown.
TEST_F(EntryPageActionsTest, TheBookmarkButtonStaysOffForAWordNoDictionaryHoldsAlsoOnceTheCheckIsBack) {
  struct Case {
    const char* name;
    bool suggestions;
    bool favourite;
  };
  const Case cases[] = {
      {"spelling suggestions shown", true, false},
      {"the not-found lines", false, false},
      {"a favourite whose word no dictionary holds", false, true},
  };
  auto en = Dict("en", 1, 1, {{u"apple", u"a fruit"}, {u"apply", u"to ask"}});
  FavoritesStore store;
  store.CreateDatabase();
  // Stored with a word that no dictionary holds, so the third case gets a bookmarked page whose
  // button must still stay disabled.
  ASSERT_TRUE(store.Add(u"applz", u"en"));
  ShowPrimary();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting decides whether a missing word brings up a suggestion table or the not-found
    // lines, which the check on the suggestion table below confirms.
    Globals::SetSpellingSuggestions(c.suggestions);
    page->ShowEntry(Request(u"apple"), {en});
    Settle();
    ASSERT_TRUE(page->uAddbookmarkButton()->Enabled());

    page->ShowEntry(Request(c.favourite ? u"applz" : u"applx"), {en});
    ASSERT_TRUE(Definitions().empty());
    EXPECT_EQ(page->SuggestionTable() != nullptr, c.suggestions);
    // Checked before Settle, so the button is already disabled at the moment the missing word is
    // shown and does not wait for the bookmark check.
    EXPECT_FALSE(page->uAddbookmarkButton()->Enabled());
    Settle();
    // Only after Settle does the bookmark state reflect the store; the button, the definition
    // button and the share button must all stay disabled even when the word is a favourite.
    EXPECT_EQ(page->IsBookmarked(), c.favourite) << "the check has come back";
    EXPECT_FALSE(page->uAddbookmarkButton()->Enabled());
    EXPECT_FALSE(page->uDefinition()->Enabled());
    EXPECT_FALSE(page->uAction()->Enabled());
  }
}

// The search field stands in for whatever was typing when the page was tapped.
TEST_F(EntryPageActionsTest, ATapOnADefinitionTakesNoCaretAndLeavesTheTypingFieldFirst) {
  auto en = Dict("en", 1, 1, {{u"apple", u"a round fruit of a tree"}});
  ShowPrimary();
  page->ShowEntry(Request(u"apple"), {en});
  Settle();
  // The field stands in for whatever was typing; it is made first responder before the tap, so the
  // test can see that the tap on the definition does not take that role away.
  auto field = ui::View::Create<ui::TextField>(ui::Rect(0, 0, 320, 30));
  ui.Window()->AddSubview(field);
  ASSERT_TRUE(field->BecomeFirstResponder());
  ui.Display();
  const auto definition = Definitions().at(0);
  const auto before = definition->SelectedRange();
  const auto& editor = definition->Editor();
  // The caret rectangle at character 8 is converted out of the editor's coordinates so that it can
  // be used as a window point for the tap.
  const ui::Rect caret = editor->ConvertRectToView(editor->Measure().CaretRect(8), nullptr);
  // If the selection already sat at 8, an unchanged selection after the tap would prove nothing.
  ASSERT_NE(before.location, 8u);
  ui.Tap({caret.MidX() + 1, caret.MidY()});
  ui.Pump();
  EXPECT_TRUE(field->IsFirstResponder());
  EXPECT_FALSE(definition->IsFirstResponder());
  // The tap neither moves the selection nor shows a caret, and the definition never becomes first
  // responder.
  EXPECT_EQ(definition->SelectedRange(), before);
  EXPECT_FALSE(editor->CaretVisible());
  // A long press still selects there.
  field->ResignFirstResponder();
  // The field resigns first, so this long press shows that selecting by long press still works
  // where a plain tap does nothing.
  LongPressAt(*definition, 8);
  EXPECT_GT(definition->SelectedRange().length, 0u);
}

TEST_F(EntryPageActionsTest, BackClosesASecondaryPageOnlyAndSlidesThePrimaryPagesDrawer) {
  auto en = Dict("en", 1, 1, {{u"fruit tree", u"fruit tree"}, {u"fruit", u"eaten"}});
  Catalogue({{en}});
  ShowPrimary();
  int slides = 0;
  // Counts calls to the show-main-view action, which slides the drawer, so the test can tell which
  // back button triggered it.
  Globals::SetShowMainViewAction([&] { ++slides; });
  page->ShowEntry(Request(u"fruit tree"), {en});
  // Index 1 lies inside "fruit" in the headword-like definition, so looking it up presents a
  // secondary page for "fruit".
  ChooseFromLongPress(1, "mysearch:");
  const auto secondary = Presented();
  ASSERT_NE(secondary, nullptr);
  EXPECT_TRUE(secondary->IsSecondary());
  EXPECT_FALSE(secondary->IsDefineMode());
  EXPECT_EQ(secondary->CurrentItem().Word, u"fruit");
  EXPECT_EQ(secondary->uActionBar()->TintColor(), ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255));
  secondary->uGobackButton()->Click();
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  // Back on the secondary page only dismisses it: nothing is presented afterwards and the slide
  // counter is still zero.
  EXPECT_EQ(page->PresentedViewController(), nullptr);
  EXPECT_EQ(slides, 0);
  page->uGobackButton()->Click();
  // Back on the primary page has nothing to dismiss and calls the slide action exactly once.
  EXPECT_EQ(slides, 1);
}

// The toolbar's images in the bar's tint, read from a picture of it: a secondary page's in red
// 43, green 99, blue 124 like its titles, the primary page's in the slate they were drawn in.
TEST_F(EntryPageActionsTest, ASecondaryPagesActionBarPaintsItsImagesInItsTint) {
  auto en = Dict("en", 1, 1, {{u"fruit tree", u"fruit tree"}, {u"fruit", u"eaten"}});
  Catalogue({{en}});
  ShowPrimary();
  page->ShowEntry(Request(u"fruit tree"), {en});
  ChooseFromLongPress(1, "mysearch:");
  const auto secondary = Presented();
  ASSERT_NE(secondary, nullptr);
  Settle();
  // The darkest pixel of a button: where its image is wholly opaque, the colour it is painted in.
  const auto inkOf = [](const render::Bitmap& picture, const ui::Rect& frame) {
    // least starts at 3 * 256, above the largest possible channel sum of 765, so the first pixel
    // scanned always replaces the starting values.
    std::uint32_t darkest = 0xFFFFFFFF;
    int least = 3 * 256;
    // The frame is in points while the picture is painted at scale 2 below, so both bounds are
    // doubled to get pixel rows and columns.
    for (int y = static_cast<int>(frame.MinY() * 2); y < static_cast<int>(frame.MaxY() * 2); ++y) {
      for (int x = static_cast<int>(frame.MinX() * 2); x < static_cast<int>(frame.MaxX() * 2); ++x) {
        const std::uint32_t p = picture.Pixel(x, y);
        // Brightness is taken as the plain sum of red, green and blue; for 0xFF2B637C that is 43 +
        // 99 + 124 = 266.
        const int sum = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
        if (sum < least) {
          least = sum;
          darkest = p;
        }
      }
    }
    // The mask drops the byte above bit 23, so 0xFF2B637C becomes 0x2B637C, comparable with the
    // case colours.
    return darkest & 0xFFFFFF;
  };
  const struct {
    const char* name;
    std::shared_ptr<Page> page;
    std::uint32_t colour;
  } cases[] = {
      {"primary", page, 0x4C566C},
      {"secondary", secondary, (43u << 16) | (99u << 8) | 124u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& bar = *c.page->uActionBar();
    // Painted at scale 2, which matches the doubling in inkOf; the button frames are in the bar's
    // own coordinates, which is what this painting of the bar uses.
    const auto picture = render::Renderer::PaintView(bar, 2, true);
    picture.WritePng(OutputFolder() / (std::string("EntryActionBar-") + c.name + ".png"));
    for (const auto& item : {c.page->uGobackButton(), c.page->uDefinition(), c.page->uAddbookmarkButton(),
                             c.page->uAction()}) {
      ASSERT_TRUE(item->Image());
      ASSERT_TRUE(item->Enabled());
      const auto button = bar.ButtonForItem(*item);
      ASSERT_NE(button, nullptr);
      const std::uint32_t ink = inkOf(picture, button->Frame());
      for (const int shift : {16, 8, 0}) {
        // Each channel may differ by up to 2, which allows for rounding in the tinting and
        // blending.
        EXPECT_NEAR(static_cast<int>((ink >> shift) & 0xFF), static_cast<int>((c.colour >> shift) & 0xFF), 2)
            << std::hex << ink << " for " << item->Tag();
      }
    }
  }
}

TEST_F(EntryPageActionsTest, CopyShowsOnlyThePagesItemsAndPutsThePlainSelection) {
  auto en = Dict("en", 1, 0, {{u"book", u"كىتاب دەپتەر"}});
  ShowPrimary();
  page->ShowEntry(Request(u"book"), {en});
  const auto def = Definitions().at(0);
  // The definition is held with the localize prefix, while copy and lookup must both work on the
  // plain text behind it.
  ASSERT_TRUE(def->Text().starts_with(TextUtil::kLocalizePrefix));
  LongPressAt(*def, 3);
  auto& menu = ui::MenuController::Shared();
  // The menu lists only the page's own three actions, in this order, and no system items.
  EXPECT_EQ(menu.ShownActions(), (std::vector<std::string>{"mycopy:", "mysearch:", "mydefine:"}));
  ASSERT_TRUE(menu.Choose("mycopy:"));
  EXPECT_EQ(ui::Pasteboard::General()->String(), std::optional<std::u16string>(u"كىتاب"));
  // Copying collapses the selection to zero length, leaving nothing selected.
  EXPECT_EQ(def->SelectedRange().length, 0u);

  // Looked up again, the word leaves the page plain as well.
  Catalogue({{en}});
  // The catalogue is installed only now because a lookup needs one; the secondary page's word must
  // be the plain text, with no prefix.
  ChooseFromLongPress(3, "mysearch:");
  const auto secondary = Presented();
  ASSERT_NE(secondary, nullptr);
  EXPECT_EQ(secondary->CurrentItem().Word, u"كىتاب");
}

TEST_F(EntryPageActionsTest, DefineOpensTheDictionaryViewADefinePageOrNothing) {
  auto enen = Dict("enen", 1, 1, {{u"apple", u"fruit"}});
  auto enug = Dict("enug", 1, 0, {{u"book", u"كىتاب"}});
  auto ugen = Dict("ugen", 0, 1, {{u"كىتاب", u"book"}});
  auto ugug = Dict("ugug", 0, 0, {{u"كىتاب", u"يېزىلغان ئەسەر"}});
  struct Case {
    const char* name;
    DictionaryGroups groups;
    std::shared_ptr<DictionaryHandle> shown;
    std::u16string word;
    bool reference;
    bool definePage;
  };
  // Which of the three outcomes happens depends on the catalogue's groups and on the dictionary
  // shown, so each case brings both.
  const Case cases[] = {
      {"source 1", {{enen, enug}}, enen, u"apple", true, false},
      {"single-language", {{enug, ugen, ugug}}, enug, u"book", false, true},
      {"none", {{enug, ugen}}, enug, u"book", false, false},
  };
  ShowPrimary();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Catalogue(c.groups);
    page->ShowEntry(Request(c.word), {c.shown});
    ChooseFromLongPress(3, "mydefine:");
    const auto presented = page->PresentedViewController();
    const auto reference = std::dynamic_pointer_cast<ui::ReferenceLibraryViewController>(presented);
    EXPECT_EQ(reference != nullptr, c.reference);
    const auto define = std::dynamic_pointer_cast<Page>(presented);
    EXPECT_EQ(define != nullptr, c.definePage);
    if (define) {
      EXPECT_TRUE(define->IsDefineMode());
      EXPECT_EQ(define->PrimaryDictionary(), ugug);
      // A define page shows exactly one definition text view, taken from its primary dictionary.
      EXPECT_EQ(Of<Page::UITextView2>(*define->uScrollView()).size(), 1u);
    }
    if (reference) {
      // Index 3 of "fruit" selects that whole word, and the word becomes the reference view's
      // term.
      EXPECT_EQ(reference->Term(), u"fruit");
    }
    if (presented) {
      // Dismissed without animation so that the next case starts with nothing presented.
      page->DismissViewController(false, {});
      ui.Advance(0.1);
    }
  }
  // The definition button defines the page's own word.
  Catalogue({{ugen, ugug}});
  page->ShowEntry(Request(u"كىتاب"), {ugen});
  page->uDefinition()->Click();
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  const auto defined = Presented();
  ASSERT_NE(defined, nullptr);
  EXPECT_TRUE(defined->IsDefineMode());
}

TEST_F(EntryPageActionsTest, TheReadingTitlesTheFirstItemUpToFortyNineCharacters) {
  auto enzh = Dict("enzh", 1, 2, {{u"China", u"\u4E2D\u56FD"}});
  // 49 is the longest reading that still becomes the menu item's title, and 50 is the first that
  // does not.
  for (std::size_t length : {49u, 50u}) {
    SCOPED_TRACE(length);
    const std::u16string reading(length, u'z');
    auto zhzh = Dict("zhzh" + std::to_string(length), 2, 2,
                     {{u"\u4E2D\u56FD", reading + u"\nsecond line"}});
    Catalogue({{enzh, zhzh}});
    manager->SetSingleLanguage2(zhzh);
    // Each length gets a new page, so the menu item's title from the 49 case cannot leak into the
    // 50 case.
    page = std::make_shared<Page>(false, false);
    ui.Show(page);
    page->ShowEntry(Request(u"China"), {enzh});
    LongPressAt(*Definitions().at(0), 0);
    auto& menu = ui::MenuController::Shared();
    const bool shown = !menu.ShownActions().empty() && menu.ShownActions().front() == "mypinyin:";
    EXPECT_EQ(shown, length == 49);
    EXPECT_EQ(page->PinyinMenuItem()->Title(), length == 49 ? reading : u"");
    // Hiding the menu keeps the next iteration's ShownActions from reporting this run's items.
    menu.SetMenuVisible(false, false);
  }
}

TEST_F(EntryPageActionsTest, TheShareSheetCopiesLooksUpAndMails) {
  // The definition is built with an explicit length because it holds an embedded NUL: "shu", NUL
  // and the five letters come to 3 + 1 + 5 = 9, while a plain literal would stop at "shu".
  auto zh = Dict("zh", 2, 0, {{u"书", std::u16string(u"shu\0كىتاب", 9)}}, true);
  ShowPrimary();
  page->ShowEntry(Request(u"书"), {zh});
  Settle();
  page->uAction()->Click();
  const auto sheets = ui.App().ShownSheets();
  ASSERT_EQ(sheets.size(), 1u);
  const auto sheet = std::dynamic_pointer_cast<Sheet>(sheets.front());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->NumberOfButtons(), 5);
  EXPECT_EQ(sheet->CancelButtonIndex(), Sheet::kCancelIndex);
  // The mail button's title is compared unconverted, while the copy button's title is compared
  // localized.
  EXPECT_EQ(sheet->ButtonTitleAtIndex(Sheet::kMailIndex), Texts::ShareMailButton);
  EXPECT_EQ(sheet->ButtonTitleAtIndex(Sheet::kCopyIndex), TextUtil::Localize(Texts::ShareCopyButton));
  ui.Display();  // drawing converts nothing a second time
  EXPECT_EQ(sheet->ButtonAtIndex(Sheet::kCopyIndex)->TitleLabel()->Text(),
            TextUtil::Localize(Texts::ShareCopyButton));

  const auto delegate = sheet->Delegate();
  delegate->Clicked(*sheet, Sheet::kCopyIndex);
  // Copy puts only the headword on the pasteboard, not the whole page text.
  EXPECT_EQ(ui::Pasteboard::General()->String(), std::optional<std::u16string>(u"书"));
  delegate->Clicked(*sheet, Sheet::kWebIndex);
  ASSERT_EQ(ui.OpenedUrls().size(), 1u);
  EXPECT_EQ(ui.OpenedUrls()[0], SheetDelegate::LookupUrl(u"书"));
  // Besides matching the delegate's URL, the opened URL must carry the word in its form-encoded
  // form.
  EXPECT_NE(ui.OpenedUrls()[0].find(ns::UrlEncoding::FormEncode(u"书")), std::u16string::npos);
  delegate->Clicked(*sheet, Sheet::kCancelIndex);
  // Cancel opens nothing, so the count of opened URLs stays at one.
  EXPECT_EQ(ui.OpenedUrls().size(), 1u);
  sheet->DismissWithClickedButtonIndex(Sheet::kCancelIndex, false);

  // The page text: headword, pronunciation, definition and two empty lines, unshaped.
  const std::u16string text = u"书\nshu\nكىتاب\n\n\n";
  // The NUL in the definition is split into its own line, so the pronunciation and the definition
  // each get one.
  EXPECT_EQ(page->GetPageText(), text);

  ui.App().SetCanSendMail(true);
  // The menu items are cleared before mailing so that the check after the cancel shows the page
  // putting its own four items back.
  ui::MenuController::Shared().SetMenuItems({});
  delegate->Clicked(*sheet, Sheet::kMailIndex);
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  const auto mail = std::dynamic_pointer_cast<ui::MailComposeViewController>(
      page->PresentedViewController());
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->MessageBody(), text);
  EXPECT_FALSE(mail->IsBodyHtml());
  EXPECT_NE(mail->Subject().find(u"书"), std::u16string::npos);
  mail->Cancel();
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  EXPECT_EQ(page->PresentedViewController(), nullptr);
  ASSERT_EQ(ui::MenuController::Shared().MenuItems().size(), 4u);
  EXPECT_EQ(ui::MenuController::Shared().MenuItems()[1]->Action(), "mycopy:");

  ui.App().SetCanSendText(true);
  delegate->Clicked(*sheet, Sheet::kMessageIndex);
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  const auto message = std::dynamic_pointer_cast<ui::MessageComposeViewController>(
      page->PresentedViewController());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Body(), text);
  message->Cancel();
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  EXPECT_EQ(page->PresentedViewController(), nullptr);
  // Texting is switched off again so that the alert case below covers both mail and messages.
  ui.App().SetCanSendText(false);

  // Without a mail account, and for text messages (which the desktop cannot send): the alert.
  ui.App().SetCanSendMail(false);
  delegate->Clicked(*sheet, Sheet::kMailIndex);
  delegate->Clicked(*sheet, Sheet::kMessageIndex);
  ui.Pump();
  // One alert comes from each click, which makes two, and neither click presents a composer.
  EXPECT_EQ(ui.ShownAlerts().size(), 2u);
  EXPECT_EQ(page->PresentedViewController(), nullptr);
}

// Where a range of a label's text stands across, as the label lays it out.
double MidXOf(std::u16string_view text, const ui::TextStyle& style, ui::TextRange range) {
  // The text is laid out with the label's own style, so the positions match what is painted.
  const auto laid = ui::TextMeasurement::Installed()->Layout(text, style);
  // The minimum and maximum start at opposite extremes; if the range yields no rectangles, the
  // result is (1e9 + -1e9) / 2 = 0.
  double minX = 1e9;
  double maxX = -1e9;
  for (const ui::Rect& rect : laid->SelectionRects(range)) {
    minX = std::min(minX, rect.MinX());
    maxX = std::max(maxX, rect.MaxX());
  }
  return (minX + maxX) / 2;
}

// The share sheet's title and the mail subject both wrap the word in guillemets, and both must lay
// out right to left.
TEST_F(EntryPageActionsTest, TheShareTitleAndTheMailSubjectReadRightToLeftWithTheWordInItsGuillemets) {
  const auto sheet = ShareSheet(u"كىتاب", u"book");
  ASSERT_NE(sheet, nullptr);
  ui.Advance(0.5);  // the sheet slides in
  ui.Display();
  const auto out = std::filesystem::path(UYDICT_TEST_OUTPUT);
  // The pictures are written for looking at; the assertions below use only measured positions.
  render::Renderer::WriteScreenPng(out / "ShareSheet.png", 2);
  ui.App().SetCanSendMail(true);
  sheet->Delegate()->Clicked(*sheet, Sheet::kMailIndex);
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  const auto mail =
      std::dynamic_pointer_cast<ui::MailComposeViewController>(page->PresentedViewController());
  ASSERT_NE(mail, nullptr);
  ui.Display();
  render::Renderer::WriteScreenPng(out / "ShareMail.png", 2);

  const auto& title = *sheet->TitleLabel();
  const auto& subject = *mail->SubjectField()->Editor()->Box();
  const std::pair<std::u16string, ui::TextStyle> lines[] = {
      {title.Text(), title.TextStyleIn(title.Bounds().size)}, {mail->SubjectField()->Text(), subject.LayoutStyle()}};
  for (const auto& [text, style] : lines) {
    SCOPED_TRACE(ns::Utf16ToUtf8(text));
    // The positions of U+00AB and U+00BB mark the opening and closing guillemets around the word.
    const std::size_t open = text.find(u'\u00AB');
    const std::size_t close = text.find(u'\u00BB');
    ASSERT_LT(open, close);
    ASSERT_NE(close, std::u16string::npos);
    // Read from the right: the opening guillemet, the word, the closing one.
    const double middle = MidXOf(text, style, {open + 1, close - open - 1});
    // Right to left, the opening guillemet stands to the right of the word's middle and the
    // closing one to its left.
    EXPECT_GT(MidXOf(text, style, {open, 1}), middle);
    EXPECT_LT(MidXOf(text, style, {close, 1}), middle);
  }
  mail->Cancel();
  ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
}

// In script mode 1 the share sheet sets its title in the application's font, which needs more
// lines for a long headword: the sheet slides in at the height they need from its first frame,
// and ends where it was going, at the bottom of the screen.
TEST_F(EntryPageActionsTest, TheShareSheetSlidesInAtItsFinalHeightForALongHeadword) {
  Globals::SetScriptMode(1);
  const auto sheet =
      ShareSheet(u"ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون ناملىرى ئۇيغۇرچە-ئىنگلىزچە دۆلەت ۋە رايون", u"names");
  ASSERT_NE(sheet, nullptr);
  std::vector<ui::Rect> frames;
  constexpr double kStep = 0.025;
  // Sampling runs two steps past the slide duration, so the last frames are taken after the slide
  // has ended.
  for (double t = 0; t < ui::ActionSheet::kSlideDuration + 2 * kStep; t += kStep) {
    ui.Display();  // the frame the screen shows now
    // Each sample records where the sheet is drawn at that moment, not its end frame.
    frames.push_back(sheet->PresentationFrame(ui.Now()));
    ui.Advance(kStep);
  }
  ui.Display();
  const ui::Rect final = sheet->Frame();
  EXPECT_EQ(final.MaxY(), 568);
  // The title label is at least as tall as its wrapped lines need at its width, so no line of the
  // long headword is cut off.
  EXPECT_GE(sheet->TitleLabel()->Frame().Height(),
            sheet->TitleLabel()->SizeThatFits({sheet->TitleLabel()->Frame().Width(), 0}).height);
  // Just as tall as its lines: as much room below the cancel button (the last) as above the title.
  EXPECT_NEAR(final.Height() - sheet->ButtonAtIndex(Sheet::kCancelIndex)->Frame().MaxY(),
              sheet->TitleLabel()->Frame().MinY(), 1.5);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // Every sample has the final height, so the sheet never grows or shrinks while it slides.
    EXPECT_EQ(frames[i].Height(), final.Height());
    if (i > 0) {
      EXPECT_LE(frames[i].MinY(), frames[i - 1].MinY());  // upwards only, no jump back
    }
  }
  // The last sample, taken after the slide, must equal the sheet's resting frame.
  EXPECT_EQ(frames.back(), final);
  sheet->DismissWithClickedButtonIndex(Sheet::kCancelIndex, false);
}

TEST_F(EntryPageActionsTest, ATapOnASuggestionRebuildsThePageForIt) {
  auto ug = Dict("ug", 0, 1, {{u"سالام", u"hello"}, {u"كىتاب", u"book"}});
  Globals::SetSpellingSuggestions(true);
  ShowPrimary();
  page->ShowEntry(Request(u"سالان"), {ug});
  ui.Display();
  // A weak pointer holds the table without keeping it alive, so expired() later shows that the
  // rebuild destroyed it rather than only detaching it.
  std::weak_ptr<ui::TableView> table = page->SuggestionTable();
  ASSERT_FALSE(table.expired());
  const ui::Rect frame = uitest::UiHarness::FrameInWindow(*table.lock());
  ui.Tap({frame.MidX(), frame.origin.y + 80 + 45 / 2.0});
  ui.Pump();
  // The suggestion that was tapped becomes the page's word, and its single definition replaces the
  // suggestion table.
  EXPECT_EQ(page->CurrentItem().Word, u"سالام");
  EXPECT_EQ(page->SuggestionTable(), nullptr);
  EXPECT_TRUE(table.expired());
  EXPECT_EQ(Definitions().size(), 1u);
}

}  // namespace
}  // namespace uydict::testing
