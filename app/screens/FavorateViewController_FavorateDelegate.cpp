/*
 * Opens the tapped row's keyword in the entry view. It uses the dictionary the row recorded or,
 * failing that, one chosen by the keyword's detected language.
 */
#include "app/Globals.h"
#include "app/screens/FavorateViewController.h"
#include "data/DictionaryManager.h"
#include "script/TextUtil.h"

namespace uydict {

using Delegate = FavorateViewController::FavorateDelegate;

Delegate::FavorateDelegate(std::shared_ptr<FavorateItems> items, FavorateViewController& owner)
    : items_(std::move(items)), owner_(owner) {}

void Delegate::RowSelected(ui::TableView& /*table*/, const ui::IndexPath& path) {
  const auto r = static_cast<std::size_t>(path.Row());
  if (r >= items_->size()) return;
  const HistoryEntry entry = (*items_)[r];
  const auto& manager = Globals::Manager();
  if (!manager) return;
  auto handle = manager->FindById(entry[1]);
  // An Id no longer found falls back to switching source by the keyword's language.
  if (!handle) handle = manager->SwitchSource(TextUtil::DetectLanguage(entry[0]));
  if (!handle) return;
  // With search-all on, every dictionary sharing the handle's source is used; otherwise only that
  // one.
  const DictionaryList dicts =
      Globals::SearchAllDictionaries() ? manager->SameSourceList(handle) : DictionaryList{handle};
  Globals::SetEntryShown(true);
  Globals::ShowEntryAction()(DictEntry(entry[0], -1, -1, -1), dicts);
  Globals::OpenEntryViewAction()();
}

}  // namespace uydict
