// The application's main road in its real window, as a user walks it: on a fresh data folder a
// Uyghur word typed on the on-screen keyboard lists its row, the return key opens its entry page,
// the bookmark button keeps it, and the favourites tab shows it. The window's close saves the
// state; the next start on the same folder has the same current dictionary, the word in the
// history and the favourites, and a word typed in English on the computer's keyboard switches
// to an English dictionary, which the close saves too.
//
// Every step waits for the screen it expects: once the program says its screen is at rest, a
// picture is taken, again until one shows it (with a deadline); it says what the program printed
// when it fails.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Texts.h"
#include "app/views/KeyboardUIView.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "platform/ns/UserDefaults.h"
#include "script/LanguageCodes.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/main/AppProcess.h"
#include "tests/main/AppWindow.h"
#include "tests/main/OnScreenKeys.h"
#include "tests/main/ScreenRegions.h"
#include "tests/main/WindowPicture.h"
#include "tests/support/TempDir.h"

namespace maintest {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kWord[] = u"ئۇيغۇرچە";

// The picture covers the region with something else: most of its pixels changed.
bool Covered(const WindowPicture& now, const WindowPicture& before, const ui::Rect& region, double scale) {
  return now.Differences(before, region) > static_cast<int>(region.Width() * region.Height() * scale * scale / 2);
}

// What the application saved as current, and that dictionary's source language in the bundle.
struct SavedDictionary {
  std::u16string id;
  std::int32_t source = -1;
};

std::optional<SavedDictionary> SavedCurrent(const fs::path& data, const fs::path& scratch) {
  const ns::UserDefaults defaults(ns::Folders(data).UserDefaultsFile());
  const auto id = defaults.StringForKey(uydict::Texts::CurrentDictionaryKey);
  if (!id) return std::nullopt;
  ns::ServiceScope services(scratch, UYDICT_BUNDLE_DIR);
  const auto handle = uydict::DictionaryManager().FindById(*id);
  return SavedDictionary{*id, handle && handle->Info() ? handle->Info()->SourceLanguage() : -1};
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = hosttest::VirtualDisplay::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << "needs " << missing.front() << " (deps/render.txt, ./uydict setup)";
    }
  }

  // Closes the window as its close button does: the program saves, ends and says so.
  static void CloseAndExpectACleanEnd(AppProcess& app) {
    ASSERT_TRUE(app.Close()) << app.Said();
    EXPECT_TRUE(app.WaitForLine("background")) << app.Said();
    EXPECT_TRUE(app.WaitForLine("terminated")) << app.Said();
    EXPECT_EQ(app.Wait(), 0) << app.Said();
  }

  // Opens a tab and waits until the tab bar shows it as `opened` does; with `withARow`, also
  // until its list shows a first row.
  std::optional<WindowPicture> OpenTab(const AppWindow& window, std::size_t tab, const WindowPicture& opened,
                                       bool withARow = false) const {
    const ui::Rect tabBar = screens_.TabBar();
    const ui::Rect row = screens_.FirstListRow();
    if (!window.Click(screens_.TabCentre(tab))) return std::nullopt;
    return window.CaptureUntil(
        [&](const WindowPicture& p) { return p.SameAs(opened, tabBar) && (!withARow || p.Ink(row) > 0); });
  }

  testsupport::TempDir dir_;
  const fs::path data_ = dir_ / "data";
  const ScreenRegions screens_{UYDICT_BUNDLE_DIR};
  const OnScreenKeys keys_{UYDICT_BUNDLE_DIR};
};

TEST_F(EndToEndTest, AWordTypedBookmarkedAndKeptAcrossARestartThenEnglishSwitchesTheDictionary) {
  hosttest::VirtualDisplay display;
  const ui::Rect tabBar = screens_.TabBar();
  const ui::Rect label = screens_.CurrentDictionaryLabel();
  const ui::Rect listRow = screens_.FirstListRow();
  const ui::Rect keyboard = keys_.Area();
  const ui::Rect accessorySwitch = screens_.AccessorySwitchButton();
  const auto hasInk = [](const ui::Rect& region) {
    return [region](const WindowPicture& p) { return p.Ink(region) > 0; };
  };

  std::optional<WindowPicture> searchTab, historyTab, favouritesTab, accessoryUp, uyghurLabel;
  {
    AppProcess app(display, data_);
    ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
    const double scale = app.Scale();
    const AppWindow window(display, app, dir_ / "shot.xwd");

    // The search screen with the default dictionary's name; the history and the favourites
    // empty: no ink in their first rows.
    searchTab = window.CaptureUntil(hasInk(label));
    ASSERT_TRUE(searchTab) << "the search screen did not show its dictionary; " << app.Said();
    ASSERT_TRUE(window.Click(screens_.TabCentre(ScreenRegions::kHistoryTab)));
    historyTab = window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*searchTab, tabBar); });
    ASSERT_TRUE(historyTab) << "the history tab did not open; " << app.Said();
    EXPECT_EQ(historyTab->Ink(listRow), 0) << "a fresh history shows a row";
    ASSERT_TRUE(window.Click(screens_.TabCentre(ScreenRegions::kFavouritesTab)));
    favouritesTab = window.CaptureUntil([&](const WindowPicture& p) { return !p.SameAs(*historyTab, tabBar); });
    ASSERT_TRUE(favouritesTab) << "the favourites tab did not open; " << app.Said();
    EXPECT_EQ(favouritesTab->Ink(listRow), 0) << "fresh favourites show a row";
    ASSERT_TRUE(OpenTab(window, ScreenRegions::kSearchTab, *searchTab))
        << "the search tab did not come back; " << app.Said();

    // 1. The search field takes the computer's keyboard (the default dictionary is English):
    // only the accessory bar shows; its switch button brings the on-screen keyboard.
    const ui::Rect field = screens_.SearchField();
    ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
    accessoryUp = window.CaptureUntil(
        [&](const WindowPicture& p) { return Covered(p, *searchTab, accessorySwitch, scale); });
    ASSERT_TRUE(accessoryUp) << "no accessory bar under the focused search field; " << app.Said();
    ASSERT_TRUE(window.Click({accessorySwitch.MidX(), accessorySwitch.MidY()}));
    const auto keyboardUp = window.CaptureUntil(
        [&](const WindowPicture& p) { return Covered(p, *searchTab, keyboard, scale); });
    ASSERT_TRUE(keyboardUp) << "the on-screen keyboard did not come up; " << app.Said();

    for (const ui::Point key : keys_.Typing(kWord)) ASSERT_TRUE(window.Click(key));
    const ui::Rect firstRow = screens_.FirstResultRow();
    const auto listed = window.CaptureUntil(
        [&](const WindowPicture& p) {
          return p.Ink(firstRow) > 0 && p.Differences(*keyboardUp, firstRow) > 0 &&
                 p.Differences(*searchTab, label) > 0;
        });
    ASSERT_TRUE(listed) << "the typed word listed no row; " << app.Said();
    uyghurLabel = listed;  // a Uyghur word made a Uyghur dictionary current

    // 2. Return opens the entry page over the tabs: its toolbar at the bottom, with all its
    // buttons in ink once the bookmark button is alive (disabled, it is faded).
    const ui::Rect toolbar = screens_.EntryToolbar();
    const std::size_t buttonCount = screens_.EntryToolbarButtonCount();
    ASSERT_TRUE(window.Click(keys_.Centre(uydict::KeyKind::Return)));
    const auto page = window.CaptureUntil(
        [&](const WindowPicture& p) { return p.InkGroups(toolbar, ScreenRegions::kToolbarButtonGap).size() == buttonCount; });
    ASSERT_TRUE(page) << "the entry page did not slide in with its toolbar; " << app.Said();
    const auto buttons = page->InkGroups(toolbar, ScreenRegions::kToolbarButtonGap);
    const ui::Rect bookmark = buttons[screens_.EntryToolbarButtonIndex("uAddbookmarkButton")];
    ASSERT_TRUE(window.Click({bookmark.MidX(), bookmark.MidY()}));
    ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.Differences(*page, bookmark) > 0; }))
        << "the bookmark button did not change; " << app.Said();

    // 3. Back to the tabs; the favourites show the word.
    const ui::Rect back = buttons[screens_.EntryToolbarButtonIndex("uGobackButton")];
    ASSERT_TRUE(window.Click({back.MidX(), back.MidY()}));
    ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*searchTab, tabBar); }))
        << "the back button did not bring the tabs back; " << app.Said();
    EXPECT_TRUE(OpenTab(window, ScreenRegions::kFavouritesTab, *favouritesTab, true))
        << "the favourites show no row; " << app.Said();

    // 4. The close saves and ends.
    CloseAndExpectACleanEnd(app);
  }

  // 5. What the close kept: the Uyghur dictionary current, the word in the history and in the
  // favourites.
  const auto saved = SavedCurrent(data_, dir_ / "catalogue");
  ASSERT_TRUE(saved) << "no current dictionary in the user defaults";
  EXPECT_EQ(saved->source, uydict::kLanguageUyghur) << ns::Utf16ToUtf8(saved->id);
  {
    ns::ServiceScope services(dir_.path(), UYDICT_BUNDLE_DIR);
    const uydict::HistoryStore history;
    const auto entries = history.Entries();
    ASSERT_FALSE(entries->empty()) << "the history file holds no word";
    EXPECT_EQ(entries->front()[0], kWord);
    uydict::FavoritesStore favourites;
    EXPECT_TRUE(favourites.Contains(kWord)) << "the favourites database lacks the word";
  }

  AppProcess app(display, data_);
  ASSERT_TRUE(app.WaitUntilReady()) << app.Said();
  const AppWindow window(display, app, dir_ / "shot.xwd");
  EXPECT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*uyghurLabel, label); }))
      << "the search screen does not name the same dictionary; " << app.Said();
  EXPECT_TRUE(OpenTab(window, ScreenRegions::kHistoryTab, *historyTab, true))
      << "the history shows no row; " << app.Said();

  // 6. The on-screen keyboard's switch key gives the computer's keyboard; an English word typed
  // there switches the current dictionary, and the close saves it.
  const auto search = OpenTab(window, ScreenRegions::kSearchTab, *searchTab);
  ASSERT_TRUE(search) << "the search tab did not come back; " << app.Said();
  const ui::Rect field = screens_.SearchField();
  ASSERT_TRUE(window.Click({field.MidX(), field.MidY()}));
  ASSERT_TRUE(window.CaptureUntil(
      [&](const WindowPicture& p) { return Covered(p, *search, keyboard, app.Scale()); }))
      << "the on-screen keyboard did not come up for the Uyghur dictionary; " << app.Said();
  ASSERT_TRUE(window.Click(keys_.Centre(uydict::KeyKind::SwitchKeyboard)));
  ASSERT_TRUE(window.CaptureUntil([&](const WindowPicture& p) { return p.SameAs(*accessoryUp, keyboard); }))
      << "the switch key did not give the computer's keyboard; " << app.Said();
  ASSERT_TRUE(window.Type("English"));
  EXPECT_TRUE(window.CaptureUntil(
      [&](const WindowPicture& p) { return p.Ink(label) > 0 && !p.SameAs(*uyghurLabel, label); }))
      << "the current dictionary's name did not change; " << app.Said();
  CloseAndExpectACleanEnd(app);

  const auto english = SavedCurrent(data_, dir_ / "catalogue");
  ASSERT_TRUE(english) << "no current dictionary in the user defaults";
  EXPECT_TRUE(english->id == u"en_en" || english->id == u"en_ug") << ns::Utf16ToUtf8(english->id);
}

}  // namespace
}  // namespace maintest
