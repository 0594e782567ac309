/*
 * Holds every registry member in one Members block, built on the first call of any accessor and
 * then kept for the process. Each accessor goes through Get, so the first read or write of
 * anything builds the whole block: the fonts start empty, the flags take their defaults, the
 * script mode is set and the history store is made. Only ResetForTests replaces the block
 * afterwards.
 */
#include "app/Globals.h"

#include <mutex>
#include <utility>

#include "app/Texts.h"
#include "data/DictionaryManager.h"
#include "data/HistoryStore.h"
#include "script/DisplayScript.h"

namespace uydict {

namespace {
// Returns true only so that it can initialise a bool member, which places the mode change inside
// the construction of Members.
bool StartScriptMode() {
  DisplayScript::SetMode(DisplayScript::ShapedArabic);
  return true;
}
// Guards the first construction in Get; ResetForTests builds later blocks without it.
std::once_flag initialised;
}  // namespace

// Members are initialised in their declared order, which is the order start-up relies on: the
// converter is built before the colour and the mode, the history store (which reads its file)
// last.
struct Globals::Members {
  // Null until launching sets it, and set back to null when the catalogue cannot be built.
  std::shared_ptr<DictionaryManager> manager;
  bool autoDetectLanguage = true;
  bool entryShown = false;
  bool spellingSuggestions = true;
  ui::Font titleFont;
  ui::Font largeFont;
  ui::Font textFont;
  ui::Font smallFont;
  ui::Font labelFont;
  ui::Font systemLargeFont;
  ui::Font systemTextFont;
  // 0 unless the build defines the store id.
  std::int32_t storeAppId = Texts::StoreAppId();
  std::u16string settingsTitle{Texts::SettingsTitle};
  std::u16string textFontName{Texts::AppFontName};
  std::u16string titleFontName{Texts::AppFontName};
  // A pointer into script/, which owns the converter; Converter dereferences it.
  const ScriptConverter* converter = &DisplayScript::Converter();
  // Channels are given as fractions of 255; for example, red is 229 / 255 ≈ 0.898.
  ui::Color paleBackground = ui::Color::Rgba(229.0 / 255, 233.0 / 255, 235.0 / 255);
  // The mode lives in script/; this puts it back to 1 in the declared place.
  bool scriptModeStarted = StartScriptMode();
  // Starts true; launching overwrites it from user defaults when the key is stored.
  bool searchAllDictionaries = true;
  // The callbacks start empty, so invoking any of them before a screen registers does nothing.
  DictionarySelection selectDictionaryAction;
  Notice hideKeyboardAction;
  Notice selectCurrentRowAction;
  Notice clearSelectionAction;
  Notice toggleDictionaryListAction;
  Notice openEntryViewAction;
  Notice showMainViewAction;
  EntryRequest showEntryFromSearchAction;
  EntryWithDictionaries showEntryAction;
  Notice reloadFavoritesAction;
  DictionarySelection selectDictionaryAction2;
  Notice setupMenuAction;
  Action<bool> searchAllChangedAction;
  std::shared_ptr<HistoryStore> history = std::make_shared<HistoryStore>();
};

std::unique_ptr<Globals::Members>& Globals::Storage() {
  // A function-local static, so it exists on first call whatever the order of static
  // initialisation across files.
  static std::unique_ptr<Members> members;
  return members;
}

Globals::Members& Globals::Get() {
  // call_once builds the first block exactly once even if two threads reach it; later calls only
  // dereference.
  std::call_once(initialised, [] { Storage() = std::make_unique<Members>(); });
  return *Storage();
}

void Globals::ResetForTests() {
  // Calling Get first uses up the once flag, so a later Get cannot build a second block over the
  // one made here.
  Get();
  // The old history goes before the new one reads the file.
  Storage().reset();
  // The new block's initialisers run again in full, including the script mode and the history
  // store.
  Storage() = std::make_unique<Members>();
}

// Returns a reference to the registry's own pointer, so a later SetManager is seen through it.
const std::shared_ptr<DictionaryManager>& Globals::Manager() { return Get().manager; }
void Globals::SetManager(std::shared_ptr<DictionaryManager> manager) {
  Get().manager = std::move(manager);
}
bool Globals::AutoDetectLanguage() { return Get().autoDetectLanguage; }
void Globals::SetAutoDetectLanguage(bool value) { Get().autoDetectLanguage = value; }
bool Globals::EntryShown() { return Get().entryShown; }
void Globals::SetEntryShown(bool value) { Get().entryShown = value; }
bool Globals::SpellingSuggestions() { return Get().spellingSuggestions; }
void Globals::SetSpellingSuggestions(bool value) { Get().spellingSuggestions = value; }

const ui::Font& Globals::TitleFont() { return Get().titleFont; }
void Globals::SetTitleFont(ui::Font font) { Get().titleFont = std::move(font); }
const ui::Font& Globals::LargeFont() { return Get().largeFont; }
void Globals::SetLargeFont(ui::Font font) { Get().largeFont = std::move(font); }
const ui::Font& Globals::TextFont() { return Get().textFont; }
void Globals::SetTextFont(ui::Font font) { Get().textFont = std::move(font); }
const ui::Font& Globals::SmallFont() { return Get().smallFont; }
void Globals::SetSmallFont(ui::Font font) { Get().smallFont = std::move(font); }
const ui::Font& Globals::LabelFont() { return Get().labelFont; }
void Globals::SetLabelFont(ui::Font font) { Get().labelFont = std::move(font); }
const ui::Font& Globals::SystemLargeFont() { return Get().systemLargeFont; }
void Globals::SetSystemLargeFont(ui::Font font) { Get().systemLargeFont = std::move(font); }
const ui::Font& Globals::SystemTextFont() { return Get().systemTextFont; }
void Globals::SetSystemTextFont(ui::Font font) { Get().systemTextFont = std::move(font); }

std::int32_t Globals::StoreAppId() { return Get().storeAppId; }
const std::u16string& Globals::SettingsTitle() { return Get().settingsTitle; }
const std::u16string& Globals::TextFontName() { return Get().textFontName; }
const std::u16string& Globals::TitleFontName() { return Get().titleFontName; }
const ScriptConverter& Globals::Converter() { return *Get().converter; }
const ui::Color& Globals::PaleBackground() { return Get().paleBackground; }
int Globals::ScriptMode() {
  // Building Members first means its mode change has already happened and cannot later undo the
  // mode read or set here; SetScriptMode does the same.
  Get();
  return DisplayScript::Mode();
}
void Globals::SetScriptMode(int mode) {
  Get();
  DisplayScript::SetMode(mode);
}
bool Globals::SearchAllDictionaries() { return Get().searchAllDictionaries; }
void Globals::SetSearchAllDictionaries(bool value) { Get().searchAllDictionaries = value; }

// Callbacks come back by const reference for the caller to invoke; a later Set replaces the stored
// function in place.
const Globals::DictionarySelection& Globals::SelectDictionaryAction() {
  return Get().selectDictionaryAction;
}
void Globals::SetSelectDictionaryAction(DictionarySelection action) {
  Get().selectDictionaryAction = std::move(action);
}
const Globals::Notice& Globals::HideKeyboardAction() { return Get().hideKeyboardAction; }
void Globals::SetHideKeyboardAction(Notice action) { Get().hideKeyboardAction = std::move(action); }
const Globals::Notice& Globals::SelectCurrentRowAction() { return Get().selectCurrentRowAction; }
void Globals::SetSelectCurrentRowAction(Notice action) {
  Get().selectCurrentRowAction = std::move(action);
}
const Globals::Notice& Globals::ClearSelectionAction() { return Get().clearSelectionAction; }
void Globals::SetClearSelectionAction(Notice action) {
  Get().clearSelectionAction = std::move(action);
}
const Globals::Notice& Globals::ToggleDictionaryListAction() {
  return Get().toggleDictionaryListAction;
}
void Globals::SetToggleDictionaryListAction(Notice action) {
  Get().toggleDictionaryListAction = std::move(action);
}
const Globals::Notice& Globals::OpenEntryViewAction() { return Get().openEntryViewAction; }
void Globals::SetOpenEntryViewAction(Notice action) {
  Get().openEntryViewAction = std::move(action);
}
const Globals::Notice& Globals::ShowMainViewAction() { return Get().showMainViewAction; }
void Globals::SetShowMainViewAction(Notice action) { Get().showMainViewAction = std::move(action); }
const Globals::EntryRequest& Globals::ShowEntryFromSearchAction() {
  return Get().showEntryFromSearchAction;
}
void Globals::SetShowEntryFromSearchAction(EntryRequest action) {
  Get().showEntryFromSearchAction = std::move(action);
}
const Globals::EntryWithDictionaries& Globals::ShowEntryAction() { return Get().showEntryAction; }
void Globals::SetShowEntryAction(EntryWithDictionaries action) {
  Get().showEntryAction = std::move(action);
}
const Globals::Notice& Globals::ReloadFavoritesAction() { return Get().reloadFavoritesAction; }
void Globals::SetReloadFavoritesAction(Notice action) {
  Get().reloadFavoritesAction = std::move(action);
}
const Globals::DictionarySelection& Globals::SelectDictionaryAction2() {
  return Get().selectDictionaryAction2;
}
void Globals::SetSelectDictionaryAction2(DictionarySelection action) {
  Get().selectDictionaryAction2 = std::move(action);
}
const Globals::Notice& Globals::SetupMenuAction() { return Get().setupMenuAction; }
void Globals::SetSetupMenuAction(Notice action) { Get().setupMenuAction = std::move(action); }
const Action<bool>& Globals::SearchAllChangedAction() { return Get().searchAllChangedAction; }
void Globals::SetSearchAllChangedAction(Action<bool> action) {
  Get().searchAllChangedAction = std::move(action);
}

// A bare reference for main-thread use; the store stays owned by Members.
HistoryStore& Globals::History() { return *Get().history; }
// Copying the pointer adds an owner, unlike History's bare reference.
std::shared_ptr<HistoryStore> Globals::SharedHistory() { return Get().history; }

}  // namespace uydict
