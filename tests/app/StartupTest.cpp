// Start-up and going to the background, in process: what launching builds over a small catalogue
// (fonts, settings, the current dictionary, the drawer and its five tabs), the fatal launches,
// the drawer's delegate coupling the sides to the screens, and what going to the background
// saves. Then the main road over the built bundle: a Uyghur word typed into the search field
// lists its headword in painted rows, return opens its entry page, and the history keeps it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <span>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictListViewController.h"
#include "app/screens/FavorateViewController.h"
#include "app/screens/FeedbackViewController.h"
#include "app/screens/SearchViewController.h"
#include "app/screens/SettingViewController.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/CandidateCell.h"
#include "app/views/FatalErrorAlertView.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "drawer/SideDrawerController.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ns/UserDefaults.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenCatalogue.h"
#include "tests/support/TempDir.h"

namespace uydict::testing {
namespace {

namespace fs = std::filesystem;

// What a launch built, found through the delegate's window.
struct Launched {
  std::shared_ptr<AppDelegate> app;
  bool result = false;

  // Each step checks the one before, so that a launch that built less fails its test instead of
  // dereferencing null (and GCC sees no null dereference in the casts).
  std::shared_ptr<SideDrawerController> Drawer() const {
    const auto navigation = app->NavigationController();
    if (!navigation || navigation->ViewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<SideDrawerController>(navigation->ViewControllers().front());
  }
  std::shared_ptr<ui::TabBarController> Tabs() const {
    const auto drawer = Drawer();
    return drawer ? std::dynamic_pointer_cast<ui::TabBarController>(drawer->CenterController()) : nullptr;
  }
  std::shared_ptr<SearchViewController> Search() const {
    const auto tabs = Tabs();
    if (!tabs || tabs->ViewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<SearchViewController>(tabs->ViewControllers().front());
  }
};

Launched Launch(uitest::UiHarness& ui) {
  Launched launched{std::make_shared<AppDelegate>()};
  ui.App().SetDelegate(launched.app);
  ui.App().SetRecording(true);
  launched.result = ui.App().Launch();
  // The drawer lays its views out again in a pass it posts as it appears; a text field focused
  // before that pass would lose its focus to it.
  ui.Advance(1);
  ui.Display();
  return launched;
}

// The names of the given files as they reach the disk, in that order: each is replaced by a
// rename or written in place, and one watch over their folders sees both in sequence.
class WrittenFiles {
 public:
  explicit WrittenFiles(std::span<const fs::path> files) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const auto& file : files) {
      names_.push_back(file.filename().string());
      inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
  }
  WrittenFiles(const WrittenFiles&) = delete;
  WrittenFiles& operator=(const WrittenFiles&) = delete;
  ~WrittenFiles() { close(fd_); }

  // What reached the disk since the watch began, a file written twice in a row once.
  std::vector<std::string> Names() {
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        const std::string name = event->len ? event->name : "";
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) continue;
        if (seen_.empty() || seen_.back() != name) seen_.push_back(name);
      }
    }
    return seen_;
  }

 private:
  int fd_;
  std::vector<std::string> names_;
  std::vector<std::string> seen_;
};

class StartupTest : public AppFixture {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  StartupTest() { ns::Folders::Install(std::make_shared<ns::Folders>(ui.Folder() / "data")); }

  fs::path Bundle() const { return ui.Folder() / "bundle"; }
  void WriteStandardCatalogue() {
    WriteCatalogue(Bundle(), StandardCatalogue());
    for (const auto& file : fs::directory_iterator(UYDICT_BUILT_BUNDLE_DIR)) {
      if (file.path().extension() == ".png") {
        fs::copy_file(file.path(), Bundle() / file.path().filename());
      }
    }
  }
  static std::shared_ptr<ns::UserDefaults> Defaults() { return ns::UserDefaults::Standard(); }
  static std::u16string CurrentId() { return Globals::Manager()->Current()->Info()->Id(); }
};

TEST_F(StartupTest, FirstLaunchBuildsTheDrawerOverFiveTabsWithTheDefaultDictionaryCurrent) {
  WriteStandardCatalogue();
  const auto launched = Launch(ui);
  ASSERT_TRUE(launched.result);
  EXPECT_TRUE(Globals::SearchAllDictionaries());
  EXPECT_EQ(Globals::Manager()->Current(), Globals::Manager()->GetDefault());
  EXPECT_EQ(CurrentId(), u"en_ug");
  EXPECT_EQ(ui.App().StatusBarStyle(), ui::StatusBarStyle::Default);

  // The seven fonts.
  const auto title = Globals::TitleFontName();
  const auto text = Globals::TextFontName();
  EXPECT_EQ(Globals::TitleFont(), ui::Font::Named(title, 20));
  EXPECT_EQ(Globals::LargeFont(), ui::Font::Named(title, 18));
  EXPECT_EQ(Globals::TextFont(), ui::Font::Named(text, 17));
  EXPECT_EQ(Globals::SmallFont(), ui::Font::Named(text, 12));
  EXPECT_EQ(Globals::LabelFont(), ui::Font::Named(title, 14));
  EXPECT_EQ(Globals::SystemLargeFont(), ui::Font::System(18));
  EXPECT_EQ(Globals::SystemTextFont(), ui::Font::System(17));

  // The window's root: a navigation controller without its bar, over the drawer.
  const auto& window = launched.app->Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsKeyWindow());
  EXPECT_FALSE(window->Hidden());
  EXPECT_EQ(window->RootViewController(), launched.app->NavigationController());
  EXPECT_TRUE(launched.app->NavigationController()->NavigationBarHidden());
  EXPECT_EQ(window->RootViewController()->View()->AutoresizingMask(), ui::Autoresizing::FlexibleHeight);
  const auto drawer = launched.Drawer();
  ASSERT_NE(drawer, nullptr);
  // The navigation controller adds its own flexible width to the drawer's view.
  EXPECT_TRUE(drawer->View()->AutoresizingMask() & ui::Autoresizing::FlexibleHeight);
  EXPECT_NE(std::dynamic_pointer_cast<TranslationViewController>(drawer->LeftController()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<DictListViewController>(drawer->RightController()), nullptr);
  EXPECT_EQ(drawer->RightOpenMargin(), 35.0f);
  EXPECT_EQ(drawer->LeftOpenMargin(), 1e-7f);
  EXPECT_GT(drawer->LeftOpenMargin(), 0.0f);
  EXPECT_FALSE(drawer->IsLeftOpen());
  EXPECT_FALSE(drawer->IsRightOpen());

  // The five tabs in order, their tags, titles in the small font and images.
  const auto tabs = launched.Tabs();
  ASSERT_NE(tabs, nullptr);
  const auto& screens = tabs->ViewControllers();
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_NE(std::dynamic_pointer_cast<SearchViewController>(screens[0]), nullptr);
  const auto history = std::dynamic_pointer_cast<FavorateViewController>(screens[1]);
  const auto favourites = std::dynamic_pointer_cast<FavorateViewController>(screens[2]);
  ASSERT_NE(history, nullptr);
  ASSERT_NE(favourites, nullptr);
  EXPECT_TRUE(history->IsHistory());
  EXPECT_FALSE(favourites->IsHistory());
  EXPECT_NE(std::dynamic_pointer_cast<FeedbackViewController>(screens[3]), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<SettingViewController>(screens[4]), nullptr);
  const std::u16string_view titles[] = {Texts::TabSearchTitle, Texts::TabHistoryTitle,
                                        Texts::TabFavoritesTitle, Texts::TabFeedbackTitle,
                                        Texts::TabSettingsTitle};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto item = screens[static_cast<std::size_t>(i)]->TabBarItem();
    EXPECT_EQ(item->Tag(), i);
    EXPECT_EQ(item->Title(), TextUtil::Localize(titles[i]));
    ASSERT_TRUE(item->TitleTextAttributes(ui::ControlStates::Normal));
    EXPECT_EQ(item->TitleTextAttributes(ui::ControlStates::Normal)->font, Globals::SmallFont());
    EXPECT_NE(item->Image(), nullptr);
  }
  EXPECT_EQ(tabs->SelectedIndex(), 0u);
  // No search ran: the screen waits for the first edit.
  EXPECT_TRUE(!launched.Search()->Results || launched.Search()->Results->empty());
  EXPECT_TRUE(ui.App().VisibleAlerts().empty());
}

TEST_F(StartupTest, TheStoredSearchFlagAndCurrentDictionaryAreRestored) {
  struct Case {
    const char* name;
    std::optional<bool> searchAll;
    std::optional<std::u16string> savedId;
    bool expectedSearchAll;
    std::u16string expectedCurrent;
  };
  const Case cases[] = {
      // The default dictionary is the English-Uyghur one.
      {"nothing stored", std::nullopt, std::nullopt, true, u"en_ug"},
      {"false honoured", false, u"ug_en", false, u"ug_en"},
      {"true stored", true, u"zh_ug", true, u"zh_ug"},
      {"an Id no longer installed", std::nullopt, u"ug_kk", true, u"en_ug"},
      {"an empty Id", std::nullopt, u"", true, u"en_ug"},
  };
  WriteStandardCatalogue();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::ResetForTests();
    Defaults()->Remove(Texts::SearchAllKey);
    Defaults()->Remove(Texts::CurrentDictionaryKey);
    if (c.searchAll) Defaults()->SetBool(Texts::SearchAllKey, *c.searchAll);
    if (c.savedId) Defaults()->SetString(Texts::CurrentDictionaryKey, *c.savedId);
    ASSERT_TRUE(Launch(ui).result);
    EXPECT_EQ(Globals::SearchAllDictionaries(), c.expectedSearchAll);
    EXPECT_EQ(CurrentId(), c.expectedCurrent);
  }
}

TEST_F(StartupTest, AnUnusableCatalogueShowsOnlyTheFatalAlertWhoseButtonEndsTheApplication) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& bundle);
  };
  const Case cases[] = {
      {"no enabled dictionary",
       [](const fs::path& bundle) {
         auto entries = StandardCatalogue();
         for (auto& e : entries) e.enabled = false;
         WriteCatalogue(bundle, entries);
       }},
      {"no dictionary folder", [](const fs::path&) {}},
      {"a metadata file without its Id",
       [](const fs::path& bundle) {
         WriteCatalogue(bundle, StandardCatalogue());
         testsupport::WriteFile(bundle / "Dictionaries" / "bad.ini",
                                "[Dictionary]\nName = x\nDescription = -\nSource = ug\nTarget = en\n"
                                "Enabled = true\nVersion = 1\nEntries = 1\nYear = 2014\n");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uitest::UiHarness harness;
    Globals::ResetForTests();
    ns::Folders::Install(std::make_shared<ns::Folders>(harness.Folder() / "data"));
    c.prepare(harness.Folder() / "bundle");
    const auto launched = Launch(harness);
    EXPECT_FALSE(launched.result);
    EXPECT_EQ(launched.app->Window(), nullptr);
    EXPECT_EQ(launched.app->NavigationController(), nullptr);
    // No screen was made: none registered a callback.
    EXPECT_FALSE(Globals::SelectDictionaryAction());
    EXPECT_FALSE(Globals::HideKeyboardAction());
    EXPECT_FALSE(Globals::ShowEntryAction());
    EXPECT_FALSE(Globals::OpenEntryViewAction());
    EXPECT_FALSE(Globals::ToggleDictionaryListAction());
    const auto alerts = harness.VisibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<FatalErrorAlertView>(alerts[0]), nullptr);

    // Going to the background keeps nothing: there is no current dictionary.
    harness.App().EnterBackground();
    EXPECT_FALSE(fs::exists(ns::Folders::Current()->UserDefaultsFile()));
    EXPECT_FALSE(fs::exists(ns::Folders::Current()->Library() / "history.txt"));

    EXPECT_FALSE(harness.TerminationRequested());
    harness.TapAlertButton(*alerts[0], 0);
    harness.Pump();
    EXPECT_TRUE(harness.TerminationRequested());
  }
}

TEST_F(StartupTest, TheDrawerOpensTheEntryPageOnlyOnceAnEntryWasShown) {
  WriteStandardCatalogue();
  const auto launched = Launch(ui);
  const auto drawer = launched.Drawer();
  const auto keyword = launched.Search()->uKeyword;
  keyword->BecomeFirstResponder();
  ASSERT_TRUE(keyword->IsFirstResponder());
  int menus = 0;
  int selectionsCleared = 0;
  Globals::SetSetupMenuAction([&] { ++menus; });
  Globals::SetClearSelectionAction([&] { ++selectionsCleared; });

  // Neither the command nor a pan from the left edge reveals it; the command leaves the
  // keyboard up (a drag over the search screen hides it of its own accord).
  Globals::OpenEntryViewAction()();
  ui.Advance(1);
  EXPECT_TRUE(drawer->IsLeftClosed());
  EXPECT_TRUE(keyword->IsFirstResponder());
  ui.Pan(uitest::UiHarness::Line({10, 300}, {300, 300}, 20));
  ui.Advance(1);
  EXPECT_TRUE(drawer->IsLeftClosed());
  EXPECT_EQ(menus, 0);

  // Open, it covers the whole width (an open margin of 1e-7 narrows to none).
  keyword->BecomeFirstResponder();
  Globals::SetEntryShown(true);
  Globals::OpenEntryViewAction()();
  ui.Advance(1);
  EXPECT_FALSE(drawer->IsLeftClosed());
  EXPECT_EQ(drawer->SlidingPaneView()->Frame().MinX(), 320);
  EXPECT_FALSE(keyword->IsFirstResponder());
  EXPECT_EQ(menus, 1);

  Globals::ShowMainViewAction()();
  ui.Advance(1);
  EXPECT_TRUE(drawer->IsLeftClosed());
  EXPECT_EQ(selectionsCleared, 1);
}

TEST_F(StartupTest, RevealingTheDictionaryListHidesTheKeyboardAndTheCommandTogglesIt) {
  WriteStandardCatalogue();
  const auto launched = Launch(ui);
  const auto drawer = launched.Drawer();
  const auto keyword = launched.Search()->uKeyword;
  keyword->BecomeFirstResponder();
  Globals::ToggleDictionaryListAction()();
  ui.Advance(1);
  EXPECT_TRUE(drawer->IsRightOpen());
  EXPECT_FALSE(keyword->IsFirstResponder());
  Globals::ToggleDictionaryListAction()();
  ui.Advance(1);
  EXPECT_FALSE(drawer->IsRightOpen());
}

// Both list screens register the reload; the favourites list is made after the history list.
TEST_F(StartupTest, TheReloadCallbackEndsBoundToTheFavouritesList) {
  WriteStandardCatalogue();
  const auto tabs = Launch(ui).Tabs();
  ASSERT_NE(tabs, nullptr);
  const auto history = std::dynamic_pointer_cast<FavorateViewController>(tabs->ViewControllers().at(1));
  const auto favourites = std::dynamic_pointer_cast<FavorateViewController>(tabs->ViewControllers().at(2));
  ASSERT_NE(history, nullptr);
  ASSERT_NE(favourites, nullptr);
  history->View();
  favourites->View();
  const auto historyRows = history->Items();
  ASSERT_TRUE(FavoritesStore().Add(u"\u0628\u0627\u0634", u"ug_en"));
  Globals::History().Add(u"\u0643\u0649\u062a\u0627\u0628", u"ug_en");

  Globals::ReloadFavoritesAction()();
  EXPECT_EQ(history->Items(), historyRows);
  ASSERT_NE(favourites->Items(), nullptr);
  ASSERT_EQ(favourites->Items()->size(), 1u);
  EXPECT_EQ(favourites->Items()->front()[0], u"\u0628\u0627\u0634");
}

TEST_F(StartupTest, GoingToTheBackgroundSavesTheCurrentIdTheOrderAndTheHistoryInThatOrder) {
  WriteStandardCatalogue();
  Launch(ui);
  const fs::path files[] = {ns::Folders::Current()->UserDefaultsFile(),
                            DictionaryManager::GetOrderFilePath(), HistoryStore::FilePath()};
  fs::remove(files[1]);  // the scan's own save of the order
  ASSERT_FALSE(fs::exists(files[1]));
  ASSERT_FALSE(fs::exists(files[2]));
  Globals::Manager()->SetCurrent(Globals::Manager()->FindById(u"zh_ug"));
  ASSERT_TRUE(Globals::Manager()->MoveUp(1));  // ug_en_c before ug_en_b
  Globals::History().Add(u"\u0628\u0627\u0634", u"ug_en");

  WrittenFiles written(files);
  ui.App().EnterBackground();
  // The Id is in the defaults file that reached the disk first: written, then synchronised.
  EXPECT_EQ(written.Names(), (std::vector<std::string>{files[0].filename().string(),
                                                       files[1].filename().string(),
                                                       files[2].filename().string()}));
  ns::UserDefaults stored(files[0]);
  EXPECT_EQ(stored.StringForKey(Texts::CurrentDictionaryKey), u"zh_ug");
  ASSERT_TRUE(fs::exists(files[1]));
  ASSERT_TRUE(fs::exists(files[2]));

  // The next launch finds all three.
  Globals::ResetForTests();
  ns::UserDefaults::InstallStandard(nullptr);
  ASSERT_TRUE(Launch(ui).result);
  EXPECT_EQ(CurrentId(), u"zh_ug");
  EXPECT_EQ(GroupIds(Globals::Manager()->Groups().at(1)),
            (std::vector<std::u16string>{u"ug_en_c", u"ug_en_b", u"en_ug_b"}));
  ASSERT_EQ(Globals::History().Entries()->size(), 1u);
  EXPECT_EQ(Globals::History().Entries()->front()[0], u"\u0628\u0627\u0634");
}

// Over the built bundle, as the application runs.
class MainRoadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
  MainRoadTest() {
    Globals::ResetForTests();
    ns::Folders::Install(std::make_shared<ns::Folders>(ui.Folder() / "data"));
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
  }
  ~MainRoadTest() override { Globals::ResetForTests(); }

  uitest::UiHarness ui{UYDICT_BUILT_BUNDLE_DIR};
};

TEST_F(MainRoadTest, AUyghurWordTypedListsItsHeadwordAndReturnOpensItsEntryPage) {
  render::Renderer::InstallTextMeasurement();
  const auto launched = Launch(ui);
  ASSERT_TRUE(launched.result);
  const auto search = launched.Search();
  const auto blank = render::Renderer::PaintScreen(1);
  const auto field = uitest::UiHarness::FrameInWindow(*search->uKeyword);
  ui.Tap({field.origin.x + field.size.width / 2, field.origin.y + field.size.height / 2});
  ASSERT_TRUE(search->uKeyword->IsFirstResponder());

  const std::u16string word = u"ئۇيغۇرچە";
  ui.Type(word);
  ui.Display();
  ASSERT_NE(search->Results, nullptr);
  ASSERT_FALSE(search->Results->empty());
  EXPECT_EQ(search->Results->front().Word, word);
  const auto& table = *search->uSearchResultTable;
  const auto cell = std::dynamic_pointer_cast<CandidateCell>(
      table.DataSource()->GetCell(*search->uSearchResultTable, ui::IndexPath::FromRowSection(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->labelMeaning->Text(), u"Uyghur");

  // The first row is painted where the table shows it: its pixels changed from the empty screen.
  const auto painted = render::Renderer::PaintScreen(1);
  const auto row = uitest::UiHarness::FrameInWindow(table);
  int changed = 0;
  for (int y = static_cast<int>(row.origin.y); y < static_cast<int>(row.origin.y) + 44; ++y) {
    for (int x = 0; x < painted.PixelWidth(); ++x) changed += painted.Pixel(x, y) != blank.Pixel(x, y);
  }
  EXPECT_GT(changed, 100);

  ui.TypeReturn();
  ui.Advance(1);
  EXPECT_FALSE(launched.Drawer()->IsLeftClosed());
  const auto page = std::dynamic_pointer_cast<TranslationViewController>(launched.Drawer()->LeftController());
  bool definitionShown = false;
  for (const auto& view : page->uScrollView()->Subviews()) {
    if (const auto text = std::dynamic_pointer_cast<ui::TextView>(view)) {
      definitionShown = definitionShown || text->Text().find(u"Uyghur") != std::u16string::npos;
    }
  }
  EXPECT_TRUE(definitionShown);

  // The entry page remembers the word from the pool; the file has it after the background.
  ns::ThreadPool::Shared()->WaitUntilDrained();
  ui.App().EnterBackground();
  Globals::ResetForTests();
  ASSERT_FALSE(Globals::History().Entries()->empty());
  EXPECT_EQ(Globals::History().Entries()->front()[0], word);
}

}  // namespace
}  // namespace uydict::testing
