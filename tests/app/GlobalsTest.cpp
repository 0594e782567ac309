// The shared registry: its first values, invoking what nobody registered, and starting over for
// the next test. What the screens register is tested with the screens themselves.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "data/HistoryStore.h"
#include "script/DisplayScript.h"
#include "script/ScriptConverter.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

using testing::AppFixture;

// The tests read Globals as AppFixture hands it over, so StartsWithItsInitialValues only holds if
// the fixture gives each test fresh values.
class GlobalsTest : public AppFixture {};

TEST_F(GlobalsTest, StartsWithItsInitialValues) {
  EXPECT_EQ(Globals::Manager(), nullptr);
  EXPECT_TRUE(Globals::AutoDetectLanguage());
  EXPECT_FALSE(Globals::EntryShown());
  EXPECT_TRUE(Globals::SpellingSuggestions());
  for (const ui::Font* font : {&Globals::TitleFont(), &Globals::LargeFont(), &Globals::TextFont(),
                               &Globals::SmallFont(), &Globals::LabelFont(),
                               &Globals::SystemLargeFont(), &Globals::SystemTextFont()}) {
    EXPECT_EQ(*font, ui::Font());  // none until start-up makes them
  }
  EXPECT_EQ(Globals::StoreAppId(), Texts::StoreAppId());
  EXPECT_EQ(Globals::SettingsTitle(), Texts::SettingsTitle);
  EXPECT_EQ(Globals::TextFontName(), u"Uydict Text");
  // The title font is expected to share the text font's name, so both name one font.
  EXPECT_EQ(Globals::TitleFontName(), Globals::TextFontName());
  // Compared by address: Globals hands out the very converter DisplayScript returns.
  EXPECT_EQ(&Globals::Converter(), &DisplayScript::Converter());
  // Components are 0 to 255 values divided by 255; red, for example, is 229 / 255, about 0.898.
  EXPECT_EQ(Globals::PaleBackground(), ui::Color::Rgba(229.0 / 255, 233.0 / 255, 235.0 / 255));
  EXPECT_EQ(Globals::ScriptMode(), 1);
  EXPECT_TRUE(Globals::SearchAllDictionaries());
  // The history is read under its SyncRoot lock, which stays held until the test ends.
  std::lock_guard lock(Globals::History().SyncRoot());
  EXPECT_TRUE(Globals::History().Entries()->empty());
}

// The test passes if each default action takes its arguments and returns without throwing or
// crashing.
TEST_F(GlobalsTest, UnregisteredCallbacksDoNothingWhenInvoked) {
  Globals::SelectDictionaryAction()(nullptr, true);
  Globals::HideKeyboardAction()();
  Globals::SelectCurrentRowAction()();
  Globals::ClearSelectionAction()();
  Globals::ToggleDictionaryListAction()();
  Globals::OpenEntryViewAction()();
  Globals::ShowMainViewAction()();
  Globals::ShowEntryFromSearchAction()(DictEntry(u"x", -1, -1, -1));
  Globals::ShowEntryAction()(DictEntry(u"x", -1, -1, -1), {});
  Globals::ReloadFavoritesAction()();
  Globals::SelectDictionaryAction2()(nullptr, false);
  Globals::SetupMenuAction()();
  Globals::SearchAllChangedAction()(true);
}

// Before the reset, state of each kind is changed: flags, a font, the script mode, a callback and
// the history file on disk.
TEST_F(GlobalsTest, ResetStartsOverAndReadsTheHistoryAgain) {
  Globals::SetEntryShown(true);
  Globals::SetSearchAllDictionaries(false);
  Globals::SetLargeFont(ui::Font::Named(u"Uydict Text", 18));
  Globals::SetScriptMode(2);
  int calls = 0;
  Globals::SetHideKeyboardAction([&] { ++calls; });
  // The file is written before the reset, so the reset must read it back: one tab-separated record
  // whose first field is checked below.
  testsupport::WriteFile(HistoryStore::FilePath(), "kitab\tug_en\t2024-01-02 03:04:05\n");

  Globals::ResetForTests();

  EXPECT_FALSE(Globals::EntryShown());
  EXPECT_TRUE(Globals::SearchAllDictionaries());
  EXPECT_EQ(Globals::LargeFont(), ui::Font());
  EXPECT_EQ(Globals::ScriptMode(), 1);
  Globals::HideKeyboardAction()();
  // The callback registered before the reset was dropped, so invoking the action leaves the count
  // at zero.
  EXPECT_EQ(calls, 0);
  std::lock_guard lock(Globals::History().SyncRoot());
  // Exactly one entry, the file's single line; ASSERT stops the test before the index below if
  // there is none.
  ASSERT_EQ(Globals::History().Entries()->size(), 1u);
  EXPECT_EQ((*Globals::History().Entries())[0][0], u"kitab");
}

}  // namespace
}  // namespace uydict
