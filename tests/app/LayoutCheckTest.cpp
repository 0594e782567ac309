// Every screen of the application as a person sees it: the whole application launched over the
// built bundle walks through every state its pictures show (search with rows, not found and
// suggestions, both keyboards; the entry page and its share sheet and alert; the dictionary
// list; history and favourites with rows and in edit mode, with the clear sheet; feedback with
// text, its clear question and its send note; settings; the fatal alert) and the states a person
// met besides (a long text in the search field, either keyboard over the result rows and over the
// feedback text, the composer, the define page, the share sheet of a long headword), laid out on
// both phones' screens at scale 1 and 2, and each state is checked by the layout check. A picture
// of every state goes to the test output at scale 2. The check itself is fed layouts made wrong on
// purpose, one fault each, and a sound one.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/main/EnglishDefinitions.h"
#include "app/Globals.h"
#include "app/screens/DictListViewController.h"
#include "app/screens/FavorateViewController.h"
#include "app/screens/FeedbackViewController.h"
#include "app/screens/SearchViewController.h"
#include "app/screens/SettingViewController.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/CandidateCell.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "drawer/SideDrawerController.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ThreadPool.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/TestOutput.h"
#include "tests/ui/harness/UiHarness.h"

namespace uydict::testing {
namespace {

struct Phone {
  double height;
  double scale;
};

void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.height << "@" << phone.scale; }

std::string NameOf(const Phone& phone) {
  std::ostringstream s;
  s << "320x" << phone.height << "@" << phone.scale;
  return s.str();
}

// The screen's size and scale, set before the harness makes its window and put back after.
class PhoneScreen {
 public:
  explicit PhoneScreen(const Phone& phone)
      : size_(ui::Screen::Main().Bounds().size), scale_(ui::Screen::Main().Scale()) {
    ui::Screen::Main().SetSize(ui::Size{ui::Screen::kWidth, phone.height});
    ui::Screen::Main().SetScale(phone.scale);
  }
  ~PhoneScreen() {
    ui::Screen::Main().SetSize(size_);
    ui::Screen::Main().SetScale(scale_);
  }
  PhoneScreen(const PhoneScreen&) = delete;
  PhoneScreen& operator=(const PhoneScreen&) = delete;

 private:
  ui::Size size_;
  double scale_;
};

// Fails with every fault of the screen as it stands; a picture of it at scale 2.
void ExpectFits(const std::string& state, const LayoutRules& rules) {
  const Phone& phone = ::testing::TestWithParam<Phone>::GetParam();
  const auto faults = LayoutFaults(state + " at " + NameOf(phone), rules);
  std::string all;
  for (const auto& fault : faults) all += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << all;
  if (phone.scale == 2) {
    render::Renderer::WriteScreenPng(
        OutputFolder() / ("Layout-" + state + "-320x" + std::to_string(static_cast<int>(phone.height)) + ".png"), 2);
  }
}

class LayoutCheckTest : public ::testing::TestWithParam<Phone> {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  LayoutCheckTest() {
    Globals::ResetForTests();
    ns::Folders::Install(std::make_shared<ns::Folders>(ui.Folder() / "data"));
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    render::Renderer::InstallTextMeasurement();
  }
  ~LayoutCheckTest() override { Globals::ResetForTests(); }

  bool Launch() {
    app_ = std::make_shared<AppDelegate>();
    ui.App().SetDelegate(app_);
    const bool launched = ui.App().Launch();
    Settle();
    return launched;
  }
  void Settle() {
    ns::ThreadPool::Shared()->WaitUntilDrained();
    ui.Advance(1);
    ui.Display();
  }

  // The controllers as the launch built them; a launch that built others fails the test.
  template <class T, class U>
  static std::shared_ptr<T> As(const std::shared_ptr<U>& controller) {
    auto cast = std::dynamic_pointer_cast<T>(controller);
    if (!cast) throw std::runtime_error("the launch built another screen");
    return cast;
  }
  std::shared_ptr<SideDrawerController> Drawer() const {
    const auto navigation = app_->NavigationController();
    if (!navigation || navigation->ViewControllers().empty()) throw std::runtime_error("no drawer");
    return As<SideDrawerController>(navigation->ViewControllers().front());
  }
  std::shared_ptr<ui::TabBarController> Tabs() const {
    return As<ui::TabBarController>(Drawer()->CenterController());
  }
  template <class T>
  std::shared_ptr<T> Tab(std::size_t index) const {
    return As<T>(Tabs()->ViewControllers().at(index));
  }
  std::shared_ptr<SearchViewController> Search() const { return Tab<SearchViewController>(0); }
  std::shared_ptr<TranslationViewController> Page() const {
    return As<TranslationViewController>(Drawer()->LeftController());
  }
  std::shared_ptr<DictListViewController> DictList() const {
    return As<DictListViewController>(Drawer()->RightController());
  }

  // The outlets the faults are named by.
  LayoutRules Rules() const {
    LayoutRules rules;
    auto& n = rules.names;
    if (!app_ || !app_->NavigationController()) return rules;
    const auto search = Search();
    n[search->uKeyword.get()] = "uKeyword";
    n[search->uSearchResultTable.get()] = "uSearchResultTable";
    n[search->uCurrentDictLabel.get()] = "uCurrentDictLabel";
    n[search->uMaqalLabel.get()] = "uMaqalLabel";
    n[search->uMaqalInfoLabel.get()] = "uMaqalInfoLabel";
    if (search->AccessoryBar) n[search->AccessoryBar.get()] = "search accessory bar";
    n[Tabs()->TabBar().get()] = "tab bar";
    for (const std::size_t tab : {1u, 2u}) {
      const auto list = Tab<FavorateViewController>(tab);
      if (!list->IsViewLoaded()) continue;
      const std::string which = tab == 1 ? "history " : "favourites ";
      n[list->FavorateTable().get()] = which + "uFavorateTable";
      n[list->NavBar().get()] = which + "uNavBar";
    }
    if (const auto feedback = Tab<FeedbackViewController>(3); feedback->IsViewLoaded()) {
      n[feedback->uInfo().get()] = "uInfo";
      n[feedback->uInfo2().get()] = "uInfo2";
      n[feedback->uNavBar().get()] = "feedback uNavBar";
      if (feedback->AccessoryBar()) n[feedback->AccessoryBar().get()] = "feedback accessory bar";
    }
    if (const auto settings = Tab<SettingViewController>(4); settings->IsViewLoaded()) {
      n[settings->uActionBar().get()] = "uActionBar";
      n[settings->uOptionLebel1().get()] = "uOptionLebel1";
      n[settings->uCopyRight().get()] = "uCopyRight";
      n[settings->uCopyRight2().get()] = "uCopyRight2";
      n[settings->uSegment1().get()] = "uSegment1";
      n[settings->uTableView().get()] = "settings uTableView";
    }
    if (const auto page = Page(); page->IsViewLoaded()) {
      n[page->uToolbar().get()] = "uToolbar";
      n[page->uActionBar().get()] = "entry uActionBar";
      n[page->uScrollView().get()] = "uScrollView";
    }
    if (const auto list = DictList(); list->IsViewLoaded()) {
      n[list->TableDictList().get()] = "uTableDictList";
      // A name too long for the list shrinks, then ends in an ellipsis.
      for (const auto& cell : list->TableDictList()->VisibleCells()) {
        rules.mayCut.insert(cell->TextLabel().get());
      }
    }
    // The composer shows its addresses and its subject on one line each, a long one cut at its
    // end.
    if (const auto composer = std::dynamic_pointer_cast<ui::MailComposeViewController>(Presented(*search))) {
      n[composer->ToLabel().get()] = "composer To";
      n[composer->SubjectLabel().get()] = "composer Subject";
      n[composer->SubjectField().get()] = "composer subject field";
      n[composer->BodyLabel().get()] = "composer body";
      n[composer->BodyScrollView().get()] = "composer body's scroll view";
      rules.mayCut.insert(composer->ToLabel().get());
      rules.mayCut.insert(composer->SubjectLabel().get());
    }
    // A result row is 68 points high whatever its entry: a long headword or definition is cut
    // at the row's end, the entry page shows it whole.
    for (const auto& cell : search->uSearchResultTable->VisibleCells()) {
      if (const auto candidate = std::dynamic_pointer_cast<CandidateCell>(cell)) {
        n[candidate->labelKeyword.get()] = "CandidateCell.labelKeyword";
        n[candidate->labelPronounce.get()] = "CandidateCell.labelPronounce";
        n[candidate->labelMeaning.get()] = "CandidateCell.labelMeaning";
        rules.mayCut.insert(candidate->labelKeyword.get());
        rules.mayCut.insert(candidate->labelMeaning.get());
      }
    }
    return rules;
  }

  void Check(const std::string& state, const LayoutRules& rules) {
    Settle();
    ExpectFits(state, rules);
  }
  void Check(const std::string& state) { Check(state, Rules()); }

  void Retype(std::u16string_view text) {
    const auto search = Search();
    search->myclear(nullptr);
    ui.Type(text);
  }
  // The entry page of a word of a dictionary, opened from the search field.
  std::shared_ptr<TranslationViewController> OpenEntry(std::u16string_view dictionary,
                                                       std::u16string_view word) {
    const auto search = Search();
    Globals::SelectDictionaryAction()(Globals::Manager()->FindById(std::u16string(dictionary)), true);
    if (!search->uKeyword->IsFirstResponder()) search->uKeyword->BecomeFirstResponder();
    Retype(word);
    ui.TypeReturn();
    Settle();
    const auto page = Page();
    if (page->CurrentItem().Word != word) throw std::runtime_error("the entry page shows another word");
    return page;
  }
  // What a screen presented: its topmost parent presents it.
  static std::shared_ptr<ui::ViewController> Presented(ui::ViewController& screen) {
    auto presenter = screen.Shared();
    while (auto parent = presenter->ParentViewController()) presenter = parent;
    return presenter->PresentedViewController();
  }
  // A headword of the English dictionary longer than a line of the share sheet.
  static constexpr std::u16string_view kLongHeadword = u"acquired immune deficiency syndrome";

  static std::shared_ptr<ui::ActionSheet> VisibleSheet() {
    const auto sheets = ui::Application::Shared()->VisibleSheets();
    return sheets.empty() ? nullptr : sheets.back();
  }
  static std::shared_ptr<ui::AlertView> VisibleAlert() {
    const auto alerts = ui::Application::Shared()->VisibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  PhoneScreen phone_{GetParam()};
  uitest::UiHarness ui{UYDICT_BUILT_BUNDLE_DIR};
  std::shared_ptr<AppDelegate> app_;
};

TEST_P(LayoutCheckTest, EveryScreenInEveryStateFitsTheWindow) {
  ASSERT_TRUE(Launch());
  const auto search = Search();
  ASSERT_TRUE(search->uKeyword->BecomeFirstResponder());
  Check("search-proverb");

  Retype(u"ئۇيغۇرچە");
  Check("search-uyghur-rows");

  // WordNet's rows, with the computer's keyboard and its accessory bar.
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"en_en"), true);
  // WordNet's rows under the accessory bar are checked with the keyboard area's states.
  Retype(u"apple");
  ASSERT_EQ(search->uKeyword->InputView(), nullptr);
  Retype(u"qqqzx");
  Check("search-not-found");
  Retype(u"aplle");
  ui.TypeReturn();
  Check("search-suggestions");

  ASSERT_TRUE(search->uKeyword->BecomeFirstResponder());
  Retype(u"apple");
  ui.TypeReturn();
  Check("entry-page");
  const auto page = Page();
  page->OnActionClicked(*page->uAction());
  ASSERT_NE(VisibleSheet(), nullptr);
  Check("entry-share-sheet");
  VisibleSheet()->ClickButton(TranslationViewController::MyActionSheet::kMessageIndex);
  ASSERT_NE(VisibleAlert(), nullptr);
  Check("entry-cannot-send-alert");
  VisibleAlert()->ClickButton(0);
  page->OnBookmarkClicked(*page->uAddbookmarkButton());
  page->OnGoBackClicked(*page->uGobackButton());
  Settle();

  Globals::ToggleDictionaryListAction()();
  {
    auto rules = Rules();
    rules.skipped.insert(Tabs()->View().get());  // the strip of the main screen beside the list
    Check("dictionary-list", rules);
  }
  Globals::ToggleDictionaryListAction()();
  Settle();

  for (const std::size_t tab : {1u, 2u}) {
    const std::string name = tab == 1 ? "history" : "favourites";
    Tabs()->SetSelectedIndex(tab);
    const auto list = Tab<FavorateViewController>(tab);
    ASSERT_FALSE(list->Items()->empty()) << name;
    Check(name);
    list->ToggleEdit();
    Check(name + "-editing");
    list->ToggleEdit();
    list->ClearAllClicked();
    ASSERT_NE(VisibleSheet(), nullptr);
    Check(name + "-clear-sheet");
    VisibleSheet()->ClickButton(VisibleSheet()->CancelButtonIndex());
  }

  Tabs()->SetSelectedIndex(3);
  const auto feedback = Tab<FeedbackViewController>(3);
  ASSERT_TRUE(feedback->uBodyText()->BecomeFirstResponder());
  ui.Type(u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن.");
  Check("feedback-text");
  feedback->OnKeyboardSwitchKey();
  Check("feedback-computer-keyboard");
  feedback->OnClearTextClicked();
  ASSERT_NE(VisibleAlert(), nullptr);
  Check("feedback-clear-question");
  VisibleAlert()->ClickButton(0);
  feedback->OnSendClicked();  // the harness's application cannot send mail
  ASSERT_NE(VisibleAlert(), nullptr);
  Check("feedback-cannot-send-alert");
  VisibleAlert()->ClickButton(0);
  ui.App().SetCanSendMail(true);
  feedback->OnSendClicked();
  ASSERT_NE(VisibleAlert(), nullptr);
  Check("feedback-note-alert");
  VisibleAlert()->ClickButton(0);
  feedback->DismissViewController(false, nullptr);
  feedback->uBodyText()->ResignFirstResponder();

  Tabs()->SetSelectedIndex(4);
  Check("settings");
}

// The states a person met beyond the pictures' walk, each on both screens at both scales.

TEST_P(LayoutCheckTest, ALongTextInTheSearchField) {
  ASSERT_TRUE(Launch());
  const auto search = Search();
  ASSERT_TRUE(search->uKeyword->BecomeFirstResponder());
  std::u16string uyghur;
  while (uyghur.size() < 200) uyghur += u"ئۇيغۇرچە ئىنگلىزچە ";
  Retype(uyghur);
  Check("search-long-uyghur-text");
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"en_en"), true);
  std::u16string english;
  while (english.size() < 200) english += u"a long English text ";
  Retype(english);
  Check("search-long-english-text");
  search->uKeyword->ResignFirstResponder();
  Check("search-long-text-at-rest");
}

// The last rows of a long result list, scrolled to its end, with either keyboard up.
TEST_P(LayoutCheckTest, TheKeyboardAreaOverTheResultTable) {
  ASSERT_TRUE(Launch());
  const auto search = Search();
  auto& table = *search->uSearchResultTable;
  ASSERT_TRUE(search->uKeyword->BecomeFirstResponder());
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"en_en"), true);
  Retype(u"apple");
  ASSERT_EQ(search->uKeyword->InputView(), nullptr);
  Check("search-english-rows");
  table.SetContentOffset(table.MaximumContentOffset());
  Check("search-english-rows-at-the-end");
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"ug_en"), true);
  search->OnSwitchKeyboardClicked();
  Retype(u"ئا");
  ASSERT_NE(search->uKeyword->InputView(), nullptr);
  table.SetContentOffset(table.MaximumContentOffset());
  Check("search-uyghur-rows-at-the-end-under-the-keyboard");
}

// Typing at the end of a text longer than the part the keyboard area leaves, with either keyboard.
TEST_P(LayoutCheckTest, TheKeyboardAreaOverTheFeedbackText) {
  ASSERT_TRUE(Launch());
  Tabs()->SetSelectedIndex(3);
  const auto feedback = Tab<FeedbackViewController>(3);
  ASSERT_TRUE(feedback->uBodyText()->BecomeFirstResponder());
  ASSERT_TRUE(feedback->UseCustomKeyboard());
  for (int line = 0; line < 30; ++line) ui.Type(u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن.\n");
  Check("feedback-long-text-under-the-keyboard");
  feedback->OnKeyboardSwitchKey();
  ui.Type(u"ياخشى");
  Check("feedback-long-text-under-the-accessory-bar");
}

// The composer as the feedback screen and the entry page's share sheet open it.
TEST_P(LayoutCheckTest, TheMailComposer) {
  ASSERT_TRUE(Launch());
  ui.App().SetCanSendMail(true);
  Tabs()->SetSelectedIndex(3);
  const auto feedback = Tab<FeedbackViewController>(3);
  ASSERT_TRUE(feedback->uBodyText()->BecomeFirstResponder());
  ui.Type(u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن.");
  feedback->OnSendClicked();
  ASSERT_NE(VisibleAlert(), nullptr);
  VisibleAlert()->ClickButton(0);
  ASSERT_NE(Presented(*feedback), nullptr);
  Check("feedback-mail-composer");
  feedback->DismissViewController(false, nullptr);

  Tabs()->SetSelectedIndex(0);
  const auto page = OpenEntry(u"en_en", kLongHeadword);
  page->OnActionClicked(*page->uAction());
  ASSERT_NE(VisibleSheet(), nullptr);
  VisibleSheet()->ClickButton(TranslationViewController::MyActionSheet::kMailIndex);
  ASSERT_NE(Presented(*page), nullptr);
  Check("entry-mail-composer");
}

// A feedback longer than the screen, in the composer scrolled to its end: its last line shows.
TEST_P(LayoutCheckTest, TheMailComposerScrolledToTheEndOfALongBody) {
  ASSERT_TRUE(Launch());
  ui.App().SetCanSendMail(true);
  Tabs()->SetSelectedIndex(3);
  const auto feedback = Tab<FeedbackViewController>(3);
  std::u16string text;
  while (text.size() < 5000) text += u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن. ";
  text += u"\nئاخىرقى قۇر";
  feedback->uBodyText()->SetText(text);
  feedback->OnSendClicked();
  ASSERT_NE(VisibleAlert(), nullptr);
  VisibleAlert()->ClickButton(0);
  const auto composer = std::dynamic_pointer_cast<ui::MailComposeViewController>(Presented(*feedback));
  ASSERT_NE(composer, nullptr);
  Settle();
  auto& body = *composer->BodyScrollView();
  ASSERT_GT(body.MaximumContentOffset().y, 0) << "the body is longer than the screen";
  body.SetContentOffset(body.MaximumContentOffset());
  Check("feedback-mail-composer-long-body-at-the-end");
}

// The edit menus, each shown where it points: the search field's, and the entry page's for a
// word selected in the middle of a definition, on its first line, at its right edge and by a
// double tap. None covers what it acts on, and what it covers of the rest is not wrong.
TEST_P(LayoutCheckTest, TheEditMenus) {
  ASSERT_TRUE(Launch());
  const auto search = Search();
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"en_en"), true);
  ASSERT_TRUE(search->uKeyword->BecomeFirstResponder());
  Retype(u"apple");
  search->OnActionButtonClicked();
  ASSERT_TRUE(ui::MenuController::Shared().MenuVisible());
  Check("search-edit-menu");
  search->OnActionButtonClicked();

  const auto page = OpenEntry(u"en_en", u"apple");
  std::shared_ptr<TranslationViewController::UITextView2> definition;
  for (const auto& view : page->uScrollView()->Subviews()) {
    if (auto text = std::dynamic_pointer_cast<TranslationViewController::UITextView2>(view)) {
      definition = text;
      break;
    }
  }
  ASSERT_NE(definition, nullptr);
  const auto& editor = *definition->Editor();
  const auto caret = [&](std::size_t index) {
    return editor.ConvertRectToView(editor.Measure().CaretRect(index), nullptr);
  };
  // The last word of the first line ends at its right edge.
  const std::u16string& text = definition->Text();
  std::size_t right = 0;
  for (std::size_t i = 1; i < text.size() && caret(i).MinY() == caret(0).MinY(); ++i) {
    if (text[i - 1] != u' ' && text[i] != u' ') right = i;
  }
  const struct {
    const char* state;
    std::size_t index;
    int taps;  // 0: a long press
  } cases[] = {
      {"entry-selection-menu-first-line", 1, 0},
      {"entry-selection-menu-middle", text.size() / 2, 0},
      {"entry-selection-menu-right-edge", right, 0},
      {"entry-double-tap-menu", text.size() / 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const ui::Rect at = caret(c.index);
    const ui::Point point{at.MidX() - 1, at.MidY()};
    if (c.taps == 0) {
      ui.TouchDown(point);
      ui.Advance(0.6);
      ui.TouchUp(point);
    } else {
      ui.App().BeginTouch(point, ui.Now(), c.taps);
      ui.Advance(0.05);
      ui.App().EndTouch(point, ui.Now());
    }
    ASSERT_GT(definition->SelectedRange().length, 0u);
    ASSERT_TRUE(ui::MenuController::Shared().MenuVisible());
    Check(c.state);
    definition->SetSelectedRange({0, 0});
    ui.Advance(1);  // the next touch is no second tap of this one
  }
}

// The dictionary view that the definition button opens for an English word.
TEST_P(LayoutCheckTest, TheDefinePage) {
  // The definitions the application installs at start-up: WordNet's, from the bundle.
  const auto definitions = std::make_shared<EnglishDefinitions>(EnglishDefinitions::BundledFile());
  ui.App().SetDefinitionProvider(
      [definitions](std::u16string_view term) { return definitions->Definition(term); });
  ASSERT_TRUE(Launch());
  const auto page = OpenEntry(u"en_en", u"buffalo");
  page->OnDefinitionClicked(*page->uDefinition());
  ASSERT_NE(std::dynamic_pointer_cast<ui::ReferenceLibraryViewController>(Presented(*page)), nullptr);
  Check("define-page");
}

TEST_P(LayoutCheckTest, TheShareSheetWithALongHeadword) {
  ASSERT_TRUE(Launch());
  for (const int mode : {0, 1}) {
    Globals::SetScriptMode(mode);
    const auto page = OpenEntry(u"en_en", kLongHeadword);
    page->OnActionClicked(*page->uAction());
    ASSERT_NE(VisibleSheet(), nullptr);
    Check("entry-share-sheet-long-headword-mode-" + std::to_string(mode));
    VisibleSheet()->ClickButton(VisibleSheet()->CancelButtonIndex());
    page->OnGoBackClicked(*page->uGobackButton());
    Settle();
  }
}

// Not only labels and buttons: every view of a tab's screen, tables and text views too, ends
// above the tab bar, or its last rows and lines could never be seen.
TEST_P(LayoutCheckTest, EveryViewOfATabsScreenEndsAboveTheTabBar) {
  ASSERT_TRUE(Launch());
  const double barTop = Tabs()->TabBar()->Frame().MinY();
  for (std::size_t tab = 0; tab < Tabs()->ViewControllers().size(); ++tab) {
    Tabs()->SetSelectedIndex(tab);
    Settle();
    const auto& root = *Tabs()->ViewControllers()[tab]->View();
    for (const auto& view : root.Subviews()) {
      if (view->Hidden()) continue;
      const ui::Rect frame = root.ConvertRectToView(view->Frame(), Tabs()->View().get());
      EXPECT_LE(frame.MaxY(), barTop) << "tab " << tab << ": " << typeid(*view).name();
    }
  }
}

// The open list lies beside the strip of the main screen; the longest bundled name shrinks to
// fit the row instead of running under the strip.
TEST_P(LayoutCheckTest, TheOpenDictionaryListKeepsBesideTheStripAndLongNamesShrink) {
  ASSERT_TRUE(Launch());
  Globals::ToggleDictionaryListAction()();
  Settle();
  const auto& table = *DictList()->TableDictList();
  const ui::Rect frame = uitest::UiHarness::FrameInWindow(table);
  EXPECT_EQ(frame.MinX(), Drawer()->RightOpenMargin());
  EXPECT_EQ(frame.MaxX(), ui::Screen::Main().Bounds().Width());
  const auto longName = TextUtil::Localize(Globals::Manager()->FindById(u"ug_en_regions")->Info()->DisplayName());
  bool seen = false;
  for (const auto& cell : table.VisibleCells()) {
    const auto& label = *cell->TextLabel();
    if (label.Text() != longName) continue;
    seen = true;
    const auto style = label.TextStyleIn(label.Bounds().size);
    EXPECT_LT(style.font.PointSize(), label.Font().PointSize());
    EXPECT_GE(style.font.PointSize(), DictListViewController::DictListViewDataSource::kSmallestNameSize);
    EXPECT_EQ(LayoutFaults("dictionary list", {{}, {}, {Tabs()->View().get()}}), std::vector<std::string>());
  }
  EXPECT_TRUE(seen);
}

// The check itself, fed layouts made wrong on purpose on the shorter screen: each fault is
// reported as what it is, and a sound layout that uses every allowance of the check is not.
class LayoutCheckCasesTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
  LayoutCheckCasesTest() {
    render::Renderer::InstallTextMeasurement();
    ui.Show(root_);
  }

  ui::View& Root() { return *root_->View(); }
  template <class T>
  std::shared_ptr<T> Add(ui::View& parent, std::shared_ptr<T> view, const ui::Rect& frame, std::string name) {
    view->SetFrame(frame);
    parent.AddSubview(view);
    rules.names[view.get()] = std::move(name);
    return view;
  }
  std::shared_ptr<ui::Label> AddLabel(ui::View& parent, const ui::Rect& frame, std::u16string text,
                                      std::string name = "label", int lines = 1) {
    auto label = Add(parent, ui::View::Create<ui::Label>(frame), frame, std::move(name));
    label->SetText(std::move(text));
    label->SetNumberOfLines(lines);
    return label;
  }
  std::shared_ptr<ui::Button> AddButton(ui::View& parent, const ui::Rect& frame, std::u16string title) {
    auto button = Add(parent, ui::View::Create<ui::Button>(), frame, "button");
    button->SetTitle(std::move(title), ui::ControlStates::Normal);
    return button;
  }
  // A view that clips what it holds and does not scroll.
  std::shared_ptr<ui::View> AddClippingBox() {
    auto box = Add(Root(), ui::View::Create(), ui::Rect(0, 100, 100, 40), "box");
    box->SetClipsToBounds(true);
    return box;
  }
  // A scroll view with content `height` high, which clips its rows.
  std::shared_ptr<ui::ScrollView> AddTable(const ui::Rect& frame, double height) {
    auto table = Add(Root(), ui::View::Create<ui::ScrollView>(frame), frame, "table");
    table->SetContentSize(ui::Size{frame.Width(), height});
    return table;
  }
  std::shared_ptr<ui::TabBar> AddTabBar() {
    const double height = ui::TabBar::kHeight;
    return Add(Root(), ui::View::Create<ui::TabBar>(), ui::Rect(0, kHeight - height, kWidth, height),
               "tab bar");
  }
  // Edits a field with the computer's keyboard and an accessory bar like the screens' (clear,
  // with one button); with an input view too when `keyboard` is set.
  void EditWithKeyboardArea(ui::TextInput& input, ui::View& host, bool keyboard) {
    auto accessory = ui::View::Create(ui::Rect(0, 0, kWidth, kAccessoryHeight));
    accessory->SetBackgroundColor(ui::Color::Clear());
    auto button = ui::View::Create<ui::Button>();
    button->SetFrame(ui::Rect(kWidth - 60, 0, 60, kAccessoryHeight));
    button->SetBackgroundColor(ui::Color::White(0.3));
    accessory->AddSubview(button);
    input.SetInputAccessoryView(accessory);
    if (keyboard) {
      auto view = ui::View::Create(ui::Rect(0, 0, kWidth, kKeyboardHeight));
      view->SetBackgroundColor(ui::Color::White(0.8));
      input.SetInputView(view);
    }
    ASSERT_TRUE(host.BecomeFirstResponder());
  }
  std::shared_ptr<ui::TextField> EditField(const ui::Rect& frame, bool keyboard = false) {
    auto field = Add(Root(), ui::View::Create<ui::TextField>(frame), frame, "field");
    field->SetText(u"Word");
    EditWithKeyboardArea(*field, *field, keyboard);
    return field;
  }
  // A text view with `lines` short lines, the caret at their end.
  std::shared_ptr<ui::TextView> EditText(const ui::Rect& frame, int lines, bool keyboard) {
    auto text = Add(Root(), ui::View::Create<ui::TextView>(frame), frame, "text view");
    std::u16string words;
    for (int i = 0; i < lines; ++i) words += i ? u"\nline" : u"line";
    text->SetText(words);
    EditWithKeyboardArea(*text, *text, keyboard);
    return text;
  }

  // The shared edit menu pointing at a rectangle of the root, for the first responder (a field
  // with a text: its select items).
  void ShowMenu(const ui::Rect& target) {
    auto& menu = ui::MenuController::Shared();
    menu.SetTargetRect(target, root_->View());
    menu.SetMenuVisible(true, false);
    ASSERT_NE(menu.MenuView()->Window(), nullptr);
  }

  std::vector<std::string> Faults() {
    ui.Advance(1);
    ui.Display();
    return LayoutFaults("case", rules);
  }

  static constexpr double kWidth = ui::Screen::kWidth;
  static constexpr double kHeight = ui::Screen::kShortHeight;
  static constexpr double kAccessoryHeight = 44;
  static constexpr double kKeyboardHeight = 216;

  PhoneScreen phone_{Phone{kHeight, 1}};
  uitest::UiHarness ui;
  std::shared_ptr<ui::ViewController> root_ = std::make_shared<ui::ViewController>();
  LayoutRules rules;
};

// One layout: how it is built and the reports it must give, each as whom it names and what it
// says of it.
struct LayoutCase {
  const char* name;
  std::function<void(LayoutCheckCasesTest&)> build;
  std::vector<std::pair<std::string, std::string>> reports;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

class FaultyLayoutTest : public LayoutCheckCasesTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FaultyLayoutTest, IsReported) {
  GetParam().build(*this);
  if (HasFatalFailure()) return;
  std::vector<::testing::Matcher<std::string>> expected;
  for (const auto& [who, what] : GetParam().reports) {
    expected.push_back(
        ::testing::AllOf(::testing::StartsWith("case: " + who + " "), ::testing::HasSubstr(what)));
  }
  EXPECT_THAT(Faults(), ::testing::ElementsAreArray(expected));
}

using Cases = LayoutCheckCasesTest;
constexpr double kW = Cases::kWidth;
constexpr double kH = Cases::kHeight;

const LayoutCase kFaultyLayouts[] = {
    {"WhollyBelowTheBottom", [](Cases& t) { t.AddLabel(t.Root(), {20, kH + 10, 100, 20}, u"Word"); },
     {{"label \"Word\"", "lies outside the screen"}}},
    {"WhollyPastTheRightSide", [](Cases& t) { t.AddLabel(t.Root(), {kW + 10, 100, 100, 20}, u"Word"); },
     {{"label \"Word\"", "lies outside the screen"}}},
    {"AButtonHalfBelowTheBottom", [](Cases& t) { t.AddButton(t.Root(), {20, kH - 15, 100, 30}, u"OK"); },
     {{"button \"OK\"", "reaches outside the screen"},
      {"button > ui::Label \"OK\"", "reaches outside the screen"}}},
    {"HalfAboveTheTop", [](Cases& t) { t.AddLabel(t.Root(), {20, -10, 100, 20}, u"Word"); },
     {{"label \"Word\"", "reaches outside the screen"}}},
    {"HalfPastTheLeftSide", [](Cases& t) { t.AddLabel(t.Root(), {-50, 100, 100, 20}, u"Word"); },
     {{"label \"Word\"", "reaches outside the screen"}}},
    {"HalfPastTheRightSide", [](Cases& t) { t.AddLabel(t.Root(), {kW - 50, 100, 100, 20}, u"Word"); },
     {{"label \"Word\"", "reaches outside the screen"}}},
    {"ARowOfATableThatRunsBelowTheScreen",
     [](Cases& t) {
       t.AddLabel(*t.AddTable({0, kH - 180, kW, 300}, 300), {20, 170, 100, 20}, u"Word", "row");
     },
     {{"row \"Word\"", "reaches outside the screen"}}},
    {"UnderTheTabBar",
     [](Cases& t) {
       t.AddLabel(t.Root(), {20, kH - 40, 100, 20}, u"Word");
       t.AddTabBar();
     },
     {{"label \"Word\"", "lies under tab bar"}}},
    {"ABarsTitleUnderTheAccessoryBar",
     [](Cases& t) {
       auto bar = t.Add(t.Root(), ui::View::Create<ui::Toolbar>(), {0, kH - 44, kW, 44}, "toolbar");
       t.AddLabel(*bar, {10, 10, 100, 24}, u"Title", "bar title");
       t.EditField({20, 100, 200, 30});
     },
     {{"bar title \"Title\"", "lies under the accessory view of the keyboard"}}},
    {"TheLastRowUnderTheAccessoryBar",
     [](Cases& t) {
       t.AddLabel(*t.AddTable({0, 50, kW, kH - 50}, 1000), {20, 960, 100, 40}, u"Last", "row");
       t.EditField({20, 10, 200, 30});
     },
     {{"table", "cannot bring its last 44 points out from under the keyboard area"}}},
    // Text views adjust for the keyboard area; one that does not leaves its end under it.
    {"TheLastLinesUnderTheKeyboard",
     [](Cases& t) { t.EditText({0, 20, kW, kH - 20}, 40, true)->SetAdjustsForKeyboardArea(false); },
     {{"text view", "has its caret under the keyboard area"},
      {"text view", "cannot bring its last 252 points out from under the keyboard area"}}},
    {"TheCaretUnderTheKeyboard",
     [](Cases& t) {
       const auto text = t.EditText({0, 20, kW, kH - 20}, 16, true);
       text->SetAdjustsForKeyboardArea(false);
       text->SetScrollEnabled(false);
     },
     {{"text view", "has its caret under the keyboard area"}}},
    // Scrolled back to its top in code after the caret was followed to the end.
    {"TheCaretScrolledOutOfTheTextView",
     [](Cases& t) {
       const auto text = t.EditText({0, 20, kW, 100}, 20, false);
       t.ui.Advance(1);
       text->SetContentOffset({0, 0});
     },
     {{"text view", "has its caret out of view"}}},
    {"OverlappingASibling",
     [](Cases& t) {
       t.AddLabel(t.Root(), {20, 100, 100, 20}, u"One", "first");
       t.AddLabel(t.Root(), {60, 105, 100, 20}, u"Two", "second");
     },
     {{"first \"One\"", "overlaps second"}}},
    {"PartlyHiddenByAViewDrawnOverIt",
     [](Cases& t) {
       t.AddLabel(t.Root(), {20, 100, 100, 20}, u"Word");
       const auto cover = t.Add(t.Root(), ui::View::Create(), {70, 90, 100, 40}, "cover");
       cover->SetBackgroundColor(ui::Color::WhiteColor());
     },
     {{"label \"Word\"", "is partly hidden by cover"}}},
    {"TextCutAtTheLabelsEnd", [](Cases& t) { t.AddLabel(t.Root(), {20, 100, 40, 20}, u"A longer text"); },
     {{"label \"A longer text\"", "is cut: it needs "}}},
    {"LinesLeftOut",
     [](Cases& t) { t.AddLabel(t.Root(), {20, 100, 60, 20}, u"Some words on more lines", "label", 0); },
     {{"label \"Some words on more lines\"", "is cut: its lines need "}}},
    {"TextTallerThanTheFrame", [](Cases& t) { t.AddLabel(t.Root(), {20, 100, 100, 8}, u"Word"); },
     {{"label \"Word\"", " points high in a frame of 8"}}},
    {"HalfBelowAViewThatClipsIt",
     [](Cases& t) { t.AddLabel(*t.AddClippingBox(), {20, 30, 60, 20}, u"Word", "inner"); },
     {{"inner \"Word\"", "is cut by the side of a view it lies in"}}},
    {"WhollyBelowAViewThatClipsIt",
     [](Cases& t) { t.AddLabel(*t.AddClippingBox(), {20, 60, 60, 20}, u"Word", "inner"); },
     {{"inner \"Word\"", "lies outside a view that clips it"}}},
    {"AFieldsTextTallerThanTheField",
     [](Cases& t) {
       const auto field = t.Add(t.Root(), ui::View::Create<ui::TextField>(), {20, 100, 200, 10}, "field");
       field->SetText(u"Word");
     },
     {{"field \"Word\"", " points high in a frame of 10"}}},
    {"TextCutByTheSideOfAViewItLiesIn",
     [](Cases& t) { t.AddLabel(*t.AddClippingBox(), {50, 10, 200, 20}, u"Words and words", "inner"); },
     {{"inner \"Words and words\"", "is cut by the side of a view it lies in"}}},
    // No room above or below the rectangle: the menu stands over it.
    {"AnEditMenuOverTheRectangleItPointsAt",
     [](Cases& t) {
       t.EditField({20, 20, 200, 30});
       t.ShowMenu({0, 40, kW, kH - 40});
     },
     {{"the edit menu", "covers the rectangle it points at"}}},
    {"AnEditMenuOverAField",
     [](Cases& t) {
       t.EditField({20, 100, 200, 30});
       t.ShowMenu({20, 136, 100, 20});
     },
     {{"the edit menu", "covers field"}}},
    // Rows cut by their table as it scrolls, rows scrolled out of it (also where they would lie off
    // the screen), a hidden view off the screen, a cut label hidden under the accessory bar, a
    // field and a table that end above the accessory bar over the tab bar, the caret in view:
    // nothing.
    {"ASoundLayout",
     [](Cases& t) {
       t.AddTabBar();
       const double barTop = kH - ui::TabBar::kHeight;
       auto table = t.AddTable({0, 60, kW, barTop - Cases::kAccessoryHeight - 60}, 1000);
       t.AddLabel(*table, {20, -10, 100, 20}, u"Top", "top row");
       t.AddLabel(*table, {20, table->Frame().Height() - 10, 100, 20}, u"Bottom", "bottom row");
       t.AddLabel(*table, {20, 900, 100, 20}, u"Far", "far row");
       t.AddLabel(t.Root(), {20, kH + 10, 100, 20}, u"Hidden", "hidden")->SetHidden(true);
       t.AddButton(t.Root(), {200, 20, 100, 30}, u"OK");
       t.AddLabel(t.Root(), {20, barTop - 30, 60, 20}, u"Cut behind the accessory bar", "behind");
       t.EditField({20, 20, 160, 30});
     },
     {}},
    // The edit menu stands over a label beside the rectangle it points at, and hides it.
    {"ASoundLayoutWithAnEditMenuOverALabel",
     [](Cases& t) {
       t.EditField({20, 20, 200, 30});
       t.AddLabel(t.Root(), {20, 100, 200, 20}, u"Covered by the menu", "covered");
       t.ShowMenu({20, 150, 100, 20});
     },
     {}},
    // What lies under the on-screen keyboard is hidden by it, as on the phone, cut or not.
    {"ASoundLayoutWithTheKeyboardUp",
     [](Cases& t) {
       t.AddLabel(t.Root(), {20, kH - 100, 60, 20}, u"Cut under the keyboard", "under");
       t.EditText({0, 20, kW, 100}, 2, true);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, FaultyLayoutTest, ::testing::ValuesIn(kFaultyLayouts),
                         [](const auto& c) { return std::string(c.param.name); });

// A bundle without dictionaries (the harness's own, empty one): the fatal alert alone.
class FatalLayoutCheckTest : public ::testing::TestWithParam<Phone> {
 protected:
  FatalLayoutCheckTest() {
    Globals::ResetForTests();
    render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
    render::Renderer::InstallTextMeasurement();
  }
  ~FatalLayoutCheckTest() override { Globals::ResetForTests(); }

  PhoneScreen phone_{GetParam()};
  uitest::UiHarness ui;
};

TEST_P(FatalLayoutCheckTest, TheFatalAlertFitsTheWindow) {
  const auto app = std::make_shared<AppDelegate>();
  ui.App().SetDelegate(app);
  ASSERT_FALSE(ui.App().Launch());
  ui.Advance(1);
  ui.Display();
  ASSERT_EQ(ui.VisibleAlerts().size(), 1u);
  ExpectFits("fatal-alert", {});
}

const auto kPhones = ::testing::Values(Phone{568, 1}, Phone{568, 2}, Phone{480, 1}, Phone{480, 2});
std::string PhoneName(const ::testing::TestParamInfo<Phone>& info) {
  return "h" + std::to_string(static_cast<int>(info.param.height)) + "_scale" +
         std::to_string(static_cast<int>(info.param.scale));
}
INSTANTIATE_TEST_SUITE_P(Phones, LayoutCheckTest, kPhones, PhoneName);
INSTANTIATE_TEST_SUITE_P(Phones, FatalLayoutCheckTest, kPhones, PhoneName);

}  // namespace
}  // namespace uydict::testing
