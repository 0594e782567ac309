/*
 * Feeds the history or favourites rows to the table and handles their deletion. Each cell shows
 * the keyword, with the date as detail. A row whose dictionary Id names language 0 is localized
 * and set in the large font when script mode is 1. A delete removes the row from the shared list,
 * and also from the live history on the history tab. It also queues a store deletion with the
 * owning screen, which the closure skips for history.
 */
#include "app/Globals.h"
#include "app/screens/FavorateViewController.h"
#include "app/screens/FavouriteEditClosure.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "script/LanguageCodes.h"
#include "script/TextUtil.h"

#include <typeinfo>

namespace uydict {

namespace {

// The language of a stored dictionary Id's first two characters; -1 when they name none (the
// stores keep whatever Id they were given).
int IdLanguage(std::u16string_view id) {
  // Shorter Ids, or a code the parser rejects by throwing, count as no language.
  if (id.size() < 2) return -1;
  try {
    return TextUtil::ParseLanguageCode(id.substr(0, 2));
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

using Source = FavorateViewController::FavoratetSource;

Source::FavoratetSource(std::shared_ptr<FavorateItems> items, FavorateViewController& owner,
                        bool isHistory)
    : detailFont_(ui::Font::System(12)),
      items_(std::move(items)),
      isHistory_(isHistory),
      owner_(std::static_pointer_cast<FavorateViewController>(owner.Shared())) {}

int Source::RowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(items_->size());
}

std::shared_ptr<ui::TableViewCell> Source::GetCell(ui::TableView& table, const ui::IndexPath& path) {
  std::shared_ptr<ui::TableViewCell> cell = table.DequeueReusableCell(cellId_);
  // A reused cell of another class is dropped, so every row is a UITableViewCell2.
  if (cell && typeid(*cell) != typeid(UITableViewCell2)) cell = nullptr;
  if (!cell) cell = ui::View::Create<UITableViewCell2>(ui::TableViewCellStyle::Value1, cellId_);
  // at() throws on an index past the list's end instead of reading beyond it.
  const auto& row = items_->at(static_cast<std::size_t>(path.Row()));
  const auto text = cell->TextLabel();
  const auto detail = cell->DetailTextLabel();
  detail->SetText(row[2]);
  detail->SetFont(detailFont_);
  if (IdLanguage(row[1]) == 0 && Globals::ScriptMode() == 1) {
    text->SetText(TextUtil::Localize(row[0]));
    text->SetFont(Globals::LargeFont());
  } else {
    text->SetText(row[0]);
    text->SetFont(Globals::SystemLargeFont());
  }
  return cell;
}

bool Source::CanEditRow(ui::TableView& /*table*/, const ui::IndexPath& /*path*/) { return true; }

void Source::CommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                const ui::IndexPath& path) {
  if (style != ui::TableViewCellEditingStyle::Delete) return;
  const auto r = static_cast<std::size_t>(path.Row());
  if (r >= items_->size()) return;
  // Copied before the erase, after which the slot holds the next row.
  const HistoryEntry entry = (*items_)[r];
  auto closure = std::make_shared<FavouriteEditClosure>(
      entry[0], std::dynamic_pointer_cast<FavoratetSource>(table.DataSource()));
  // With the screen gone no store deletion is queued, but the row still leaves the list.
  if (auto owner = owner_.lock()) owner->QueueDeletion(std::move(closure));
  items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(r));
  // The row shown, not whatever now lies at its index in the live list.
  if (isHistory_) FavorateViewController::RemoveFromHistory(entry);
  table.DeleteRows({path}, ui::TableViewRowAnimation::Left);
}

}  // namespace uydict
