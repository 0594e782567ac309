/*
 * Feeds the dictionary list from the global manager's groups: one section per group, one row per
 * dictionary, and the same title on every header. GetCell reuses or creates a cell and shows the
 * dictionary's localized display name, shrinking it to fit. Every row outside section zero is
 * disabled. Those rows are also greyed while lookups search the chosen dictionary alone.
 */
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictListViewController.h"
#include "app/views/DictListItemCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "script/TextUtil.h"

namespace uydict {

using DataSource = DictListViewController::DictListViewDataSource;

int DataSource::NumberOfSections(ui::TableView& /*table*/) {
  const auto& manager = Globals::Manager();
  return manager ? manager->GroupCount() : 0;
}

int DataSource::RowsInSection(ui::TableView& /*table*/, int section) {
  const auto& manager = Globals::Manager();
  // A missing manager or an out-of-range section gives no rows, rather than an index past
  // Groups().
  if (!manager || section < 0 || section >= manager->GroupCount()) return 0;
  return static_cast<int>(manager->Groups()[static_cast<std::size_t>(section)].size());
}

std::u16string DataSource::TitleForHeader(ui::TableView& /*table*/, int /*section*/) {
  return std::u16string(Texts::DictListHeaderTitle);
}

std::shared_ptr<ui::TableViewCell> DataSource::GetCell(ui::TableView& table,
                                                       const ui::IndexPath& path) {
  // at() throws on a path past the groups instead of reading beyond them.
  const auto& dictionary = Globals::Manager()
                               ->Groups()
                               .at(static_cast<std::size_t>(path.Section()))
                               .at(static_cast<std::size_t>(path.Row()));
  std::shared_ptr<ui::TableViewCell> cell =
      std::dynamic_pointer_cast<DictListItemCell>(table.DequeueReusableCell(CellId()));
  if (!cell) {
    cell = ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, CellId());
  }
  const auto label = cell->TextLabel();
  label->SetText(TextUtil::Localize(dictionary->Info()->DisplayName()));
  label->SetAdjustsFontSizeToFitWidth(true);
  label->SetMinimumFontSize(kSmallestNameSize);
  label->SetLineBreakMode(ui::LineBreakMode::TruncateTail);
  // Script mode 1 uses the large font and right-aligned text; other modes keep the label's own.
  if (Globals::ScriptMode() == 1) {
    label->SetFont(Globals::LargeFont());
    label->SetTextAlignment(ui::TextAlignment::Right);
  }
  // Set on every cell, reused ones included, so a reused grey cell comes back pale before section
  // one's check.
  cell->SetBackgroundColor(Globals::PaleBackground());
  if (path.Section() != 0) {
    cell->SetUserInteractionEnabled(false);
    if (!Globals::SearchAllDictionaries()) cell->SetBackgroundColor(ui::Color::LightGray());
  }
  return cell;
}

}  // namespace uydict
