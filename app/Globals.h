#pragma once
// The application-wide registry: the shared fonts and colour, the settings flags, the shared
// services (catalogue, converter, history) and the callbacks through which the screens reach
// each other without holding one another. A screen registers its operations when it is
// constructed; the last registration wins. Everything is initialised once, on first use of any
// member; the display-script mode and the converter are script/'s own, exposed here.
//
// Main thread only, except the history store, which the entry page's work item writes to from the
// pool (the store serialises itself); that work holds the store through SharedHistory, never the
// registry, since the registry may be started over or gone by the time the item runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Action.h"
#include "data/DictEntry.h"
#include "data/DictionaryHandle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace uydict {

class DictionaryManager;
class HistoryStore;
class ScriptConverter;

using DictionaryList = std::vector<std::shared_ptr<DictionaryHandle>>;

class Globals {
 public:
  Globals() = default;

  using DictionarySelection = Action<const std::shared_ptr<DictionaryHandle>&, bool>;
  using EntryRequest = Action<const DictEntry&>;
  using EntryWithDictionaries = Action<const DictEntry&, const DictionaryList&>;
  using Notice = Action<>;

  // Members in their declared order. Fonts are the empty font until start-up makes them.
  static const std::shared_ptr<DictionaryManager>& Manager();
  static void SetManager(std::shared_ptr<DictionaryManager> manager);
  static bool AutoDetectLanguage();
  static void SetAutoDetectLanguage(bool value);
  static bool EntryShown();
  static void SetEntryShown(bool value);
  static bool SpellingSuggestions();
  static void SetSpellingSuggestions(bool value);

  static const ui::Font& TitleFont();
  static void SetTitleFont(ui::Font font);
  static const ui::Font& LargeFont();
  static void SetLargeFont(ui::Font font);
  static const ui::Font& TextFont();
  static void SetTextFont(ui::Font font);
  static const ui::Font& SmallFont();
  static void SetSmallFont(ui::Font font);
  static const ui::Font& LabelFont();
  static void SetLabelFont(ui::Font font);
  static const ui::Font& SystemLargeFont();
  static void SetSystemLargeFont(ui::Font font);
  static const ui::Font& SystemTextFont();
  static void SetSystemTextFont(ui::Font font);

  static std::int32_t StoreAppId();
  static const std::u16string& SettingsTitle();
  static const std::u16string& TextFontName();
  static const std::u16string& TitleFontName();
  static const ScriptConverter& Converter();
  static const ui::Color& PaleBackground();
  static int ScriptMode();
  static void SetScriptMode(int mode);
  static bool SearchAllDictionaries();
  static void SetSearchAllDictionaries(bool value);

  // The callbacks, in declared order: read to invoke, set to register.
  static const DictionarySelection& SelectDictionaryAction();
  static void SetSelectDictionaryAction(DictionarySelection action);
  static const Notice& HideKeyboardAction();
  static void SetHideKeyboardAction(Notice action);
  static const Notice& SelectCurrentRowAction();
  static void SetSelectCurrentRowAction(Notice action);
  static const Notice& ClearSelectionAction();
  static void SetClearSelectionAction(Notice action);
  static const Notice& ToggleDictionaryListAction();
  static void SetToggleDictionaryListAction(Notice action);
  static const Notice& OpenEntryViewAction();
  static void SetOpenEntryViewAction(Notice action);
  static const Notice& ShowMainViewAction();
  static void SetShowMainViewAction(Notice action);
  static const EntryRequest& ShowEntryFromSearchAction();
  static void SetShowEntryFromSearchAction(EntryRequest action);
  static const EntryWithDictionaries& ShowEntryAction();
  static void SetShowEntryAction(EntryWithDictionaries action);
  static const Notice& ReloadFavoritesAction();
  static void SetReloadFavoritesAction(Notice action);
  static const DictionarySelection& SelectDictionaryAction2();
  static void SetSelectDictionaryAction2(DictionarySelection action);
  static const Notice& SetupMenuAction();
  static void SetSetupMenuAction(Notice action);
  static const Action<bool>& SearchAllChangedAction();
  static void SetSearchAllChangedAction(Action<bool> action);

  static HistoryStore& History();
  // The same store, for work queued to another thread: holding it keeps the store the work was
  // queued for alive until the work is done, whatever happens to the registry meanwhile.
  static std::shared_ptr<HistoryStore> SharedHistory();

  // Tests: runs the initialisation again from the start (a new history store reads its file),
  // as if the process had just begun. Nothing may hold a member across it.
  static void ResetForTests();

 private:
  struct Members;
  static std::unique_ptr<Members>& Storage();
  static Members& Get();
};

}  // namespace uydict
