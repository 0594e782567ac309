// The favourites and history screen in a tab bar, from its interface file over a small
// catalogue and the stores in the test's Library: the rows and their look, the bar buttons'
// states, edit mode and deletion, the clear-all sheet, and opening a row's entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/FavorateViewController.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "data/TextFile.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ThreadPool.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenCatalogue.h"
#include "tests/app/TestOutput.h"
#include "tests/render/Pixels.h"

namespace uydict {
namespace {

using testing::Row;

// One call of the show-entry action as the fixture records it: the entry's word and position, and
// the ids of the dictionaries it was handed, copied in the order given, so a case can compare the
// whole list at once.
struct Shown {
  std::u16string word;
  std::int32_t position;
  std::vector<std::u16string> dictionaries;
};

// Drives the history and favourites screens inside a tab bar. The constructor swaps the entry
// actions for recorders, so a tap on a row is checked through `shown` and `opened` rather than
// through an entry page.
class FavorateTest : public testing::AppFixture {
 protected:
  // Registered once for the suite, before the first fixture is built, so the named fonts the
  // constructor asks for can resolve.
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  FavorateTest() {
    MakeFonts();
    // These fonts are set before any screen exists, because the row look test compares cell fonts
    // against the Globals fonts they lead to.
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 17));
    Globals::SetTextFont(ui::Font::Named(Globals::TextFontName(), 15));
    Globals::SetSystemTextFont(ui::Font::System(13));
    // The manager is kept so the row-opening test can set and then check the current dictionary.
    manager = testing::InstallCatalogue(ui.Folder() / "bundle", testing::StandardCatalogue());
    // Only the dictionary ids are copied, so the recorder holds nothing from the list it was
    // passed once the call returns.
    Globals::SetShowEntryAction([this](const DictEntry& entry, const DictionaryList& dicts) {
      Shown s{entry.Word, entry.Position, {}};
      for (const auto& d : dicts) s.dictionaries.push_back(d->Info()->Id());
      shown.push_back(s);
    });
    Globals::SetOpenEntryViewAction([this] { ++opened; });
  }

  // The history is the second tab, the favourites the third, as at start-up.
  void Open(bool history) {
    // Both screens are rebuilt on each Open, so a test that opens twice gets lists read afresh
    // from the stores as they stand then. The constructor's flag is true for history.
    historyScreen = std::make_shared<FavorateViewController>(true);
    favoritesScreen = std::make_shared<FavorateViewController>(false);
    tabs = std::make_shared<ui::TabBarController>();
    // Tab 0 is a plain controller, so selecting it and then a list again takes the list off screen
    // and back, which SwitchTabsAway relies on to reload.
    tabs->SetViewControllers({std::make_shared<ui::ViewController>(), historyScreen, favoritesScreen});
    tabs->SetSelectedIndex(history ? 1 : 2);
    ui.App().SetRecording(true);
    ui.Show(tabs);
    ui.Display();
    // Aliases whichever screen was selected, so Table, RowKeywords and the swipe helper work on it
    // without knowing its kind.
    screen = history ? historyScreen : favoritesScreen;
  }

  ui::TableView& Table() const { return *screen->FavorateTable(); }
  std::vector<std::u16string> RowKeywords() const {
    std::vector<std::u16string> words;
    // Column 0 of each item row is the keyword. The row look test reads column 2 as the text shown
    // in the date label.
    for (const auto& row : *screen->Items()) words.push_back(row[0]);
    return words;
  }
  // Uses the same index choice as Open: 1 for the history screen, 2 for favourites. Display lets
  // the reloaded list lay out before the caller reads it.
  void SwitchTabsAway() {
    tabs->SetSelectedIndex(0);
    tabs->SetSelectedIndex(screen == historyScreen ? 1 : 2);
    ui.Display();
  }

  // Taps the view's centre in window coordinates. It advances no time, so each caller waits as
  // long as its own animation needs.
  void TapCenter(const ui::View& view) {
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap({frame.MidX(), frame.MidY()});
  }
  // A leftward swipe over the row, then its confirmation button.
  void SwipeToDelete(int row) {
    // The gesture starts 60 points in from the cell's right edge. It makes 8 moves of 15 points,
    // 1/60 s apart, which is 120 points left in about 0.13 s, then lifts at that same point. The
    // half second that follows lets the confirmation button slide in.
    const auto cell = Table().CellForRow(Row(row));
    ASSERT_NE(cell, nullptr);
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(*cell);
    const ui::Point from{frame.MaxX() - 60, frame.MidY()};
    ui.TouchDown(from);
    for (int i = 1; i <= 8; ++i) {
      ui.Advance(1.0 / 60);
      ui.TouchMove({from.x - 15.0 * i, from.y});
    }
    ui.TouchUp({from.x - 120, from.y});
    ui.Advance(0.5);
    // The confirmation must be visible before its button is tapped, so a gesture that failed shows
    // up here rather than as a wrong row count later.
    ASSERT_TRUE(cell->ShowingDeleteConfirmation());
    TapCenter(*cell->DeleteConfirmationButton());
    ui.Advance(0.5);
  }

  std::shared_ptr<DictionaryManager> manager;
  std::shared_ptr<FavorateViewController> historyScreen, favoritesScreen, screen;
  std::shared_ptr<ui::TabBarController> tabs;
  std::vector<Shown> shown;
  // Counts calls of the open-entry action. Tests that loop reset it, together with `shown`, before
  // each case.
  int opened = 0;
};

// A Library that cannot be looked into (a link to itself, which not even root can follow): both
// lists open empty, the favourites store says why on the console, and the screen stays.
TEST_F(FavorateTest, AnUnreadableLibraryOpensBothListsEmpty) {
  // The Library is replaced by a directory link that points at itself, so any path under it loops
  // and cannot be resolved.
  const auto library = ns::Folders::Current()->Library();
  std::filesystem::remove_all(library);
  std::filesystem::create_directory_symlink(library, library);
  // Both kinds of screen open in turn on the same broken Library, and each must come up with no
  // rows and clear-all turned off.
  for (const bool history : {true, false}) {
    SCOPED_TRACE(history);
    Open(history);
    EXPECT_EQ(Table().RowsInSection(0), 0);
    EXPECT_FALSE(screen->ClearAllButton()->Enabled());
  }
  // Console lines are gathered over both opens, and one line mentioning favourites is enough.
  const auto lines = ui.Services().ConsoleLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::u16string& line) {
    return line.find(u"favourites") != std::u16string::npos;
  })) << "no line from the favourites store";
}

TEST_F(FavorateTest, AnEmptyStoreDisablesBothButtons) {
  for (const bool history : {true, false}) {
    SCOPED_TRACE(history);
    Open(history);
    // No rows were added to either store, so both bar buttons start disabled.
    EXPECT_EQ(Table().RowsInSection(0), 0);
    EXPECT_FALSE(screen->EditButton()->Enabled());
    EXPECT_FALSE(screen->ClearAllButton()->Enabled());
    // Checked after each Open, including the one that shows the history tab.
    EXPECT_TRUE(FavoritesStore().DatabaseExists()) << "made when the screen loads";
  }
}

TEST_F(FavorateTest, RowsShowTheKeywordAndDateArabicScriptOnesConverted) {
  struct Case {
    std::u16string keyword, id;
    bool converted;
  };
  // Only the ug_en row is converted. The others cover an id too short to name a language, an
  // unknown pair and an empty id, and each is shown as stored.
  const Case cases[] = {
      {u"كىتاب", u"ug_en", true},
      {u"book", u"en_ug", false},
      {u"قەلەم", u"u", false},     // too short to name a language
      {u"سۇ", u"qq_zz", false},    // no language of ours
      {u"ئات", u"", false},
  };
  for (const auto& c : cases) Globals::History().Add(c.keyword, c.id);
  Open(true);
  ASSERT_EQ(Table().RowsInSection(0), 5);
  for (std::size_t i = 0; i < 5; ++i) {
    // The history lists the newest first, so row 0 is the last case (the empty id) and row 4 is
    // the ug_en word.
    const auto& c = cases[4 - i];  // newest first
    SCOPED_TRACE(ns::Utf16ToUtf8(c.keyword));
    const auto cell = Table().CellForRow(Row(static_cast<int>(i)));
    // Every row uses the controller's own cell subclass in the Value1 style.
    EXPECT_NE(dynamic_cast<FavorateViewController::UITableViewCell2*>(cell.get()), nullptr);
    EXPECT_EQ(cell->Style(), ui::TableViewCellStyle::Value1);
    // Converted rows show TextUtil::Localize of the keyword in the large font. The rest show the
    // keyword unchanged in the system large font.
    EXPECT_EQ(cell->TextLabel()->Text(), c.converted ? TextUtil::Localize(c.keyword) : c.keyword);
    EXPECT_EQ(cell->TextLabel()->Font(), c.converted ? Globals::LargeFont() : Globals::SystemLargeFont());
    // The date is matched against the screen's own item row at the same index, so this test does
    // not fix a date format.
    EXPECT_EQ(cell->DetailTextLabel()->Text(), (*screen->Items())[i][2]);
    EXPECT_EQ(cell->DetailTextLabel()->Font(), ui::Font::System(12));
  }
  // With rows present, both buttons are enabled once edit mode is off.
  EXPECT_TRUE(screen->EditButton()->Enabled());
  EXPECT_TRUE(screen->ClearAllButton()->Enabled());
}

TEST_F(FavorateTest, DeletingTheLastRowInEditModeKeepsDoneEnabledUntilTapped) {
  FavoritesStore().CreateDatabase();
  FavoritesStore().Add(u"كىتاب", u"ug_en");
  Open(false);
  // Entering edit mode turns the Edit button into a Done-style OK button and disables clear-all
  // for as long as editing lasts.
  screen->EditButton()->Click();
  EXPECT_TRUE(Table().Editing());
  EXPECT_EQ(screen->EditButton()->Style(), ui::BarButtonItemStyle::Done);
  EXPECT_EQ(screen->EditButton()->Title(), TextUtil::Localize(Texts::OkButton));
  EXPECT_FALSE(screen->ClearAllButton()->Enabled());

  const auto cell = Table().CellForRow(Row(0));
  // In edit mode a deletion takes two taps: the row's delete control, then the confirmation button
  // that slides in, each followed by time for its animation.
  TapCenter(*cell->DeleteControl());
  ui.Advance(0.5);
  TapCenter(*cell->DeleteConfirmationButton());
  ui.Advance(0.5);
  EXPECT_EQ(Table().RowsInSection(0), 0);
  // The list is now empty but Done stays enabled, so edit mode can still be left.
  EXPECT_TRUE(screen->EditButton()->Enabled());

  // Leaving edit mode with no rows restores the Bordered Edit title and disables both buttons.
  screen->EditButton()->Click();
  EXPECT_FALSE(Table().Editing());
  EXPECT_EQ(screen->EditButton()->Style(), ui::BarButtonItemStyle::Bordered);
  EXPECT_EQ(screen->EditButton()->Title(), TextUtil::Localize(Texts::EditButton));
  EXPECT_FALSE(screen->EditButton()->Enabled());
  EXPECT_FALSE(screen->ClearAllButton()->Enabled());
  // The store is read only after queued pool work has drained, so the check sees the deletion even
  // if it ran off the main thread.
  ns::ThreadPool::Shared()->WaitUntilDrained();
  EXPECT_TRUE(FavoritesStore().LoadAll().empty());
}

TEST_F(FavorateTest, DeletingAFavouriteDeletesEveryOneWithItsKeywordAndStaysDeleted) {
  FavoritesStore store;
  store.CreateDatabase();
  store.Add(u"كىتاب", u"ug_en");
  store.Add(u"book", u"en_ug");
  store.Add(u"كىتاب", u"ug_en_b");
  Open(false);
  // Favourites are listed in the order they were added, unlike the history, which lists newest
  // first.
  ASSERT_EQ(RowKeywords(), (std::vector<std::u16string>{u"كىتاب", u"book", u"كىتاب"}));
  SwipeToDelete(0);
  // Right after the swipe, the screen's own list has dropped only the row that was swiped.
  EXPECT_EQ(RowKeywords(), (std::vector<std::u16string>{u"book", u"كىتاب"}));
  // A quick switch of tabs reloads while the deletion may still be queued.
  SwitchTabsAway();
  // The reload reads the store, which removed every row with that keyword, whatever its dictionary
  // id, so the third row is gone too.
  EXPECT_EQ(RowKeywords(), (std::vector<std::u16string>{u"book"}));
  EXPECT_EQ(Table().RowsInSection(0), 1);
  EXPECT_FALSE(store.Contains(u"كىتاب"));
}

TEST_F(FavorateTest, HistoryChangesReachTheFileOnlyWhenSaved) {
  Globals::History().Add(u"بىر", u"ug_en");
  Globals::History().Add(u"ئىككى", u"ug_en");
  Globals::History().Save();
  // Snapshot of the saved file, used to prove that editing the list alone leaves it untouched.
  const auto before = ReadFileBytes(HistoryStore::FilePath());
  Open(true);
  // Row 0 is the word added last, because the history is newest first.
  SwipeToDelete(0);
  EXPECT_EQ(RowKeywords(), (std::vector<std::u16string>{u"بىر"}));
  EXPECT_EQ(ReadFileBytes(HistoryStore::FilePath()), before);
  // What going to the background does.
  Globals::History().Save();
  const auto afterDelete = ReadFileBytes(HistoryStore::FilePath());
  // After Save, the file holds the remaining word and not the deleted one.
  EXPECT_EQ(ns::Utf8ToUtf16(afterDelete).find(u"ئىككى"), std::u16string::npos);
  EXPECT_NE(ns::Utf8ToUtf16(afterDelete).find(u"بىر"), std::u16string::npos);

  screen->ClearAllButton()->Click();
  ASSERT_EQ(ui.App().VisibleSheets().size(), 1u);
  // Button 0 of the sheet clears at once; nothing else needs to be confirmed.
  ui.App().VisibleSheets()[0]->ClickButton(0);
  EXPECT_TRUE(Globals::History().Entries()->empty());
  EXPECT_EQ(Table().RowsInSection(0), 0);
  EXPECT_FALSE(screen->EditButton()->Enabled());
  EXPECT_FALSE(screen->ClearAllButton()->Enabled());
  // Clearing empties the list in memory only. The file keeps its last saved bytes until the next
  // Save writes it empty.
  EXPECT_EQ(ReadFileBytes(HistoryStore::FilePath()), afterDelete);
  Globals::History().Save();
  EXPECT_TRUE(ReadFileBytes(HistoryStore::FilePath()).empty());
}

TEST_F(FavorateTest, TheClearAllSheetClearsOnlyWhenConfirmed) {
  FavoritesStore store;
  store.CreateDatabase();
  store.Add(u"book", u"en_ug");
  Open(false);
  screen->ClearAllButton()->Click();
  auto sheets = ui.App().VisibleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  // The sheet has two buttons: the destructive confirmation at index 0 and cancel at index 1.
  EXPECT_EQ(sheets[0]->Title(), TextUtil::Localize(Texts::ClearAllQuestion));
  ASSERT_EQ(sheets[0]->NumberOfButtons(), 2);
  EXPECT_EQ(sheets[0]->DestructiveButtonIndex(), 0);
  EXPECT_EQ(sheets[0]->CancelButtonIndex(), 1);
  ui.Display();  // the sheet's texts were converted as it was shown
  EXPECT_EQ(sheets[0]->ButtonAtIndex(0)->TitleLabel()->Text(), TextUtil::Localize(Texts::ClearAllConfirm));

  // Cancel is tapped through the window rather than called in code, so the sheet's own dismissal
  // path is what runs.
  TapCenter(*sheets[0]->ButtonAtIndex(1));
  ui.Advance(0.5);
  EXPECT_TRUE(ui.App().VisibleSheets().empty());
  EXPECT_EQ(Table().RowsInSection(0), 1);
  EXPECT_TRUE(store.Contains(u"book"));
  // A cancelled sheet leaves the store, the row and the enabled clear-all button as they were.
  EXPECT_TRUE(screen->ClearAllButton()->Enabled());

  screen->ClearAllButton()->Click();
  sheets = ui.App().VisibleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  // The confirmation empties the table and the store together and then disables clear-all.
  TapCenter(*sheets[0]->ButtonAtIndex(0));
  ui.Advance(0.5);
  EXPECT_EQ(Table().RowsInSection(0), 0);
  EXPECT_TRUE(store.LoadAll().empty());
  EXPECT_FALSE(screen->ClearAllButton()->Enabled());
}

TEST_F(FavorateTest, ARowOpensItsEntryWithItsDictionaryOrTheOneItsLanguagePicks) {
  using Ids = std::vector<std::u16string>;
  struct Case {
    std::u16string keyword, id;
    bool searchAll;
    Ids dictionaries;
  };
  // The first case keeps the row's own dictionary. The second, with search-all on, puts the row's
  // dictionary first and then ug_en and ug_en_b. The last three name ids not in the catalogue, so
  // the word's language chooses: zh_ug for the Chinese word and en_ug for the Latin one.
  const Case cases[] = {
      {u"كىتاب", u"ug_en", false, {u"ug_en"}},
      {u"كىتاب", u"ug_en_c", true, {u"ug_en_c", u"ug_en", u"ug_en_b"}},
      // Gone: the current dictionary is English-Uyghur, so a Uyghur word takes its reverse.
      {u"كىتاب", u"ug_old", false, {u"ug_en"}},
      {u"书", u"zh_old", false, {u"zh_ug"}},
      {u"book", u"x", false, {u"en_ug"}},
  };
  // The current dictionary is set once and checked after every case, so opening a row must never
  // change it.
  manager->SetCurrent(manager->FindById(u"en_ug"));
  for (const auto& c : cases) {
    SCOPED_TRACE(ns::Utf16ToUtf8(c.id));
    // Each case starts with a history holding only its own row and with the flags and counters
    // reset, so each count is 1 from a single tap.
    Globals::History().Clear();
    Globals::History().Add(c.keyword, c.id);
    Globals::SetSearchAllDictionaries(c.searchAll);
    Globals::SetEntryShown(false);
    shown.clear();
    opened = 0;
    Open(true);
    TapCenter(*Table().CellForRow(Row(0)));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].word, c.keyword);
    // Every row opened from the list passes position -1.
    EXPECT_EQ(shown[0].position, -1);
    EXPECT_EQ(shown[0].dictionaries, c.dictionaries);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Globals::EntryShown());
    EXPECT_EQ(manager->Current()->Info()->Id(), u"en_ug");
  }
}

TEST_F(FavorateTest, AWordAddedWhileTheHistoryIsShownNeverTurnsASwipeOntoAnotherRow) {
  Globals::History().Add(u"بىر", u"ug_en");
  Globals::History().Add(u"ئىككى", u"ug_en");
  Open(true);
  // The entry page's work item adds a word on the pool while the list is on screen.
  ns::ThreadPool::Shared()->QueueWorkItem([] { Globals::History().Add(u"ئۈچ", u"ug_en"); });
  ns::ThreadPool::Shared()->WaitUntilDrained();
  // The screen has not reloaded, so its row 0 is still the older newest word, not the one just
  // added.
  ASSERT_EQ(Table().CellForRow(Row(0))->TextLabel()->Text(), TextUtil::Localize(u"ئىككى"));
  // Deleting row 0 must remove the word that row shows from the live history, not the entry that
  // now sits first there.
  SwipeToDelete(0);
  std::vector<std::u16string> live;
  for (const auto& e : *Globals::History().Entries()) live.push_back(e[0]);
  // The live history keeps the pool's word and the first word; only the swiped one is gone.
  EXPECT_EQ(live, (std::vector<std::u16string>{u"ئۈچ", u"بىر"}));
  EXPECT_EQ(RowKeywords(), (std::vector<std::u16string>{u"بىر"}));
  SwitchTabsAway();
  // A reload picks up the word added in the background.
  EXPECT_EQ(RowKeywords(), (std::vector<std::u16string>{u"ئۈچ", u"بىر"}));
}

// The pictures, looked at where each thing must be: each row's word and date in their labels'
// colours inside their labels, in the order the store gives; in edit mode a red delete mark at
// the start of every row; the clear-all sheet's confirmation in red and its cancel button not,
// over a dimmed list.
TEST_F(FavorateTest, PicturesOfTheListsAndTheSheet) {
  using rendertest::CountNear;
  using rendertest::Rgba;
  // The red that delete marks and the destructive button are matched against; CountNear counts
  // pixels close to it.
  const Rgba red{1, 0.23, 0.19, 1};
  const std::pair<std::u16string, std::u16string> words[] = {
      {u"كىتاب", u"ug_en"}, {u"book", u"en_ug"}, {u"مەكتەپ", u"ug_en"}, {u"书", u"zh_ug"}};
  FavoritesStore store;
  store.CreateDatabase();
  // Both stores get the same four words, so each list has four rows.
  for (const auto& [word, id] : words) {
    Globals::History().Add(word, id);
    store.Add(word, id);
  }
  const auto inWindow = [](const ui::View& view) { return uitest::UiHarness::FrameInWindow(view); };
  // True when text in the label's own colour appears inside the label's frame in the picture.
  const auto textShows = [&](const render::Bitmap& picture, const ui::Label& label) {
    return rendertest::TextShows(picture, inWindow(label), Rgba::Of(label.TextColor()));
  };

  Open(true);
  const auto history = render::Renderer::PaintScreen(2);
  history.WritePng(testing::OutputFolder() / "History.png");
  ASSERT_EQ(Table().RowsInSection(0), 4);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const auto cell = Table().CellForRow(Row(row));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(textShows(history, *cell->TextLabel())) << "no word";
    EXPECT_TRUE(textShows(history, *cell->DetailTextLabel())) << "no date";
    // No pixel near the delete red anywhere in a row while edit mode is off.
    EXPECT_EQ(CountNear(history, inWindow(*cell), red), 0) << "a delete mark out of edit mode";
  }

  Open(false);
  screen->EditButton()->Click();
  ui.Advance(0.5);
  ui.Display();
  const auto editing = render::Renderer::PaintScreen(2);
  editing.WritePng(testing::OutputFolder() / "Favorites-editing.png");
  for (int row = 0; row < Table().RowsInSection(0); ++row) {
    SCOPED_TRACE(row);
    const auto cell = Table().CellForRow(Row(row));
    const ui::Rect frame = inWindow(*cell);
    // In edit mode, the first 44 points of each row must hold more than 100 pixels near that red.
    EXPECT_GT(CountNear(editing, ui::Rect(frame.X(), frame.Y(), 44, frame.Height()), red), 100)
        << "no delete mark at the row's start";
    EXPECT_TRUE(textShows(editing, *cell->TextLabel())) << "no word";
  }

  // Edit mode is left first, because clear-all is disabled while editing.
  screen->EditButton()->Click();
  screen->ClearAllButton()->Click();
  ui.Advance(0.5);
  ui.Display();
  const auto sheetShown = render::Renderer::PaintScreen(2);
  sheetShown.WritePng(testing::OutputFolder() / "ClearAllSheet.png");
  const auto sheets = ui.App().VisibleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  const auto& sheet = *sheets[0];
  const ui::Rect confirm = inWindow(*sheet.ButtonAtIndex(sheet.DestructiveButtonIndex()));
  const ui::Rect cancel = inWindow(*sheet.ButtonAtIndex(sheet.CancelButtonIndex()));
  // At least 50 red pixels over the confirmation and none over cancel, whose title must still show
  // in its own colour.
  EXPECT_GT(CountNear(sheetShown, confirm, red), 50) << "the confirmation is not red";
  EXPECT_EQ(CountNear(sheetShown, cancel, red), 0) << "the cancel button is red";
  EXPECT_TRUE(textShows(sheetShown, *sheet.ButtonAtIndex(sheet.CancelButtonIndex())->TitleLabel()));
  // The list's empty part, white before, is dimmed under the sheet.
  const ui::Rect empty = inWindow(Table());
  // The probe point is centred on the table, 20 points above the sheet's top. It must be pure
  // white in the editing picture and have a luminance below 0.9 under the sheet.
  const ui::Point below{empty.MidX(), inWindow(sheet).Y() - 20};
  EXPECT_LT(rendertest::At(sheetShown, below.x, below.y).Luminance(), 0.9)
      << rendertest::At(sheetShown, below.x, below.y);
  EXPECT_TRUE(rendertest::At(editing, below.x, below.y).Near(Rgba{1, 1, 1, 1}))
      << rendertest::At(editing, below.x, below.y);
}

}  // namespace
}  // namespace uydict
