// Every screen of the application as a person sees it: the whole application launched over the
// built bundle walks through every state its pictures show (search with rows, not found and
// suggestions, both keyboards; the entry page and its share sheet and alert; the dictionary
// list; history and favourites with rows and in edit mode, with the clear sheet; feedback with
// text, its clear question and its send note; settings; the fatal alert), laid out on both
// phones' screens at scale 1 and 2, and each state is checked by the layout check. A picture of
// every state goes to the test output at scale 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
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
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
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
  Retype(u"apple");
  ASSERT_EQ(search->uKeyword->InputView(), nullptr);
  Check("search-english-rows");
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
