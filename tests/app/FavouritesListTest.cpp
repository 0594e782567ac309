// The history and favourites lists: in edit mode a tap on a row opens no entry and selects
// nothing, and its delete control only asks to confirm, while out of edit mode the same tap opens
// it; a list read again shorter than the one scrolled shows its rows, not the space past them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "app/screens/FavorateViewController.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenCatalogue.h"

namespace uydict {
namespace {

using testing::Row;

class FavouritesListTest : public testing::AppFixture {
 protected:
  // Builds "word" plus two letters taken from the tens and units digits, so 27 gives "wordch". The
  // words stay distinct and in ascending order for 0 to 99.
  static std::u16string Word(int i) {
    return std::u16string(u"word") + static_cast<char16_t>(u'a' + i / 10) + static_cast<char16_t>(u'a' + i % 10);
  }

  FavouritesListTest() {
    MakeFonts();
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 17));
    Globals::SetTextFont(ui::Font::Named(Globals::TextFontName(), 15));
    Globals::SetSystemTextFont(ui::Font::System(13));
    testing::InstallCatalogue(ui.Folder() / "bundle", testing::StandardCatalogue());
    Globals::SetShowEntryAction([this](const DictEntry& entry, const DictionaryList&) {
      shown.push_back(entry.Word);
    });
    Globals::SetOpenEntryViewAction([this] { ++opened; });
  }

  // The history is the second tab, the favourites the third, as at start-up.
  void Open(bool history) {
    // Only the selected screen is kept. The other kind fills the remaining list tab, so the
    // history stays at index 1 and favourites at index 2.
    screen = std::make_shared<FavorateViewController>(history);
    auto other = std::make_shared<FavorateViewController>(!history);
    tabs = std::make_shared<ui::TabBarController>();
    tabs->SetViewControllers(history ? std::vector<std::shared_ptr<ui::ViewController>>{
                                           std::make_shared<ui::ViewController>(), screen, other}
                                     : std::vector<std::shared_ptr<ui::ViewController>>{
                                           std::make_shared<ui::ViewController>(), other, screen});
    tabs->SetSelectedIndex(history ? 1 : 2);
    ui.Show(tabs);
    ui.Display();
  }
  ui::TableView& Table() const { return *screen->FavorateTable(); }
  // Unlike a bare tap, this waits half a second afterwards, so selection and confirmation
  // animations finish before the next check.
  void TapCenter(const ui::View& view) {
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap({frame.MidX(), frame.MidY()});
    ui.Advance(0.5);
  }

  std::shared_ptr<FavorateViewController> screen;
  std::shared_ptr<ui::TabBarController> tabs;
  std::vector<std::u16string> shown;
  int opened = 0;
};

TEST_F(FavouritesListTest, ARowTappedInEditModeOpensNothingAndOutOfItOpensItsEntry) {
  for (const bool history : {true, false}) {
    // The history round runs first and then favourites, in the same fixture; each adds its one
    // word to its own store.
    SCOPED_TRACE(history ? "history" : "favourites");
    shown.clear();
    opened = 0;
    Globals::SetEntryShown(false);
    if (history) {
      Globals::History().Add(u"book", u"en_ug");
    } else {
      FavoritesStore().CreateDatabase();
      FavoritesStore().Add(u"book", u"en_ug");
    }
    Open(history);
    ASSERT_EQ(Table().RowsInSection(0), 1);

    screen->EditButton()->Click();
    ASSERT_TRUE(Table().Editing());
    const auto cell = Table().CellForRow(Row(0));
    ASSERT_NE(cell, nullptr);
    // The tap lands on the row's content, not on its delete control.
    TapCenter(*cell->ContentView());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Globals::EntryShown());
    // An edit-mode tap leaves no selected index path, and the cell is neither selected nor
    // highlighted.
    EXPECT_FALSE(Table().IndexPathForSelectedRow());
    EXPECT_FALSE(cell->Selected());
    EXPECT_FALSE(cell->Highlighted());

    // The delete control asks for the confirmation and opens nothing either.
    TapCenter(*cell->DeleteControl());
    EXPECT_TRUE(cell->ShowingDeleteConfirmation());
    EXPECT_EQ(opened, 0);
    // A second tap on the content dismisses the pending confirmation, and the row survives.
    TapCenter(*cell->ContentView());  // only puts the confirmation away
    EXPECT_FALSE(cell->ShowingDeleteConfirmation());
    EXPECT_EQ(Table().RowsInSection(0), 1);
    EXPECT_EQ(opened, 0);

    // Outside edit mode the same tap opens the entry once, with the row's word.
    screen->EditButton()->Click();
    ASSERT_FALSE(Table().Editing());
    TapCenter(*Table().CellForRow(Row(0))->ContentView());
    EXPECT_EQ(shown, std::vector<std::u16string>{u"book"});
    EXPECT_EQ(opened, 1);
  }
}

TEST_F(FavouritesListTest, AListReadAgainShorterThanTheOneScrolledShowsItsRows) {
  struct Case {
    const char* name;
    bool history;
    std::function<void()> whileScrolled;  // then the tab is shown again
    int rowsAfter;
    // When true, the list is re-read through Reload while still on screen, instead of by switching
    // tabs away and back.
    bool inItsWindow = false;  // read again without leaving the window
  };
  const Case cases[] = {
      {"the history cleared, then a word looked up", true,
       [&] {
         screen->ClearAllButton()->Click();
         ASSERT_EQ(ui.App().VisibleSheets().size(), 1u);
         ui.App().VisibleSheets()[0]->ClickButton(0);
         ui.Advance(0.5);
         EXPECT_EQ(Table().RowsInSection(0), 0);
         Globals::History().Add(u"book", u"en_ug");
       },
       1},
      {"favourites taken off on the entry page", false,
       [&] {
         // Removes the first five of the thirty words straight from the store while the list is
         // scrolled to its end, leaving 25.
         for (int i = 0; i < 5; ++i) FavoritesStore().Delete(Word(i));
       },
       25},
      {"favourites taken off, the list read again in its window", false,
       [&] {
         for (int i = 0; i < 5; ++i) FavoritesStore().Delete(Word(i));
       },
       25, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The favourites store is emptied at the start of each case, so every case starts from exactly
    // thirty rows.
    FavoritesStore().CreateDatabase();
    FavoritesStore().DeleteAll();
    for (int i = 0; i < 30; ++i) {
      if (c.history) {
        Globals::History().Add(Word(i), u"en_ug");
      } else {
        FavoritesStore().Add(Word(i), u"en_ug");
      }
    }
    Open(c.history);
    ASSERT_EQ(Table().RowsInSection(0), 30);
    // Scrolled to the very bottom without animation, so the shorter list that follows lies wholly
    // above the old offset.
    Table().SetContentOffset(Table().MaximumContentOffset(), false);
    ui.Display();
    c.whileScrolled();
    if (c.inItsWindow) {
      screen->Reload();
    } else {
      tabs->SetSelectedIndex(0);
      tabs->SetSelectedIndex(c.history ? 1 : 2);
    }
    ui.Display();
    ASSERT_EQ(Table().RowsInSection(0), c.rowsAfter);
    // The offset must come back within 0 and the new maximum, with the last row's frame ending
    // inside the table's frame.
    EXPECT_LE(Table().ContentOffset().y, Table().MaximumContentOffset().y);
    EXPECT_GE(Table().ContentOffset().y, 0);
    const auto last = Table().CellForRow(Row(c.rowsAfter - 1));
    EXPECT_NE(last, nullptr) << "the last row is in view";
    if (last) {
      EXPECT_LE(uitest::UiHarness::FrameInWindow(*last).MaxY(),
                uitest::UiHarness::FrameInWindow(Table()).MaxY());
    }
  }
}

}  // namespace
}  // namespace uydict
