/*
 * Supplies the settings table's rows: one section whose row count is the size of RowTitles, with
 * every cell built new in GetCell. Each row gets a localized title and a large font chosen by
 * script mode. Row 0 shows the bundle's version as detail text, has no accessory and takes no
 * touches. Other rows keep a disclosure indicator.
 */
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/SettingViewController.h"
#include "platform/ns/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "script/DisplayScript.h"
#include "script/TextUtil.h"

namespace uydict {

// The screen argument is not kept; titles and cell id are fixed at construction.
SettingViewController::SettingSource::SettingSource(SettingViewController& /*screen*/)
    : CellId(Texts::SettingCellId),
      RowTitles{std::u16string(Texts::SettingVersionRow), std::u16string(Texts::SettingRateRow)} {}

int SettingViewController::SettingSource::NumberOfSections(ui::TableView& /*table*/) { return 1; }

int SettingViewController::SettingSource::RowsInSection(ui::TableView& /*table*/,
                                                        int /*section*/) {
  return static_cast<int>(RowTitles.size());
}

// A fresh cell is created on every call; CellId is passed to it but no cell is taken back from the
// table.
std::shared_ptr<ui::TableViewCell> SettingViewController::SettingSource::GetCell(
    ui::TableView& /*table*/, const ui::IndexPath& path) {
  const int row = path.Row();
  const bool version = row == 0;
  auto cell = std::make_shared<ui::TableViewCell>(
      version ? ui::TableViewCellStyle::Value1 : ui::TableViewCellStyle::Default, CellId);
  cell->SetAccessory(ui::TableViewCellAccessory::DisclosureIndicator);
  // A row outside RowTitles gets an empty title instead of an out-of-range read; a negative row
  // turns into a huge index and lands there too.
  const auto index = static_cast<std::size_t>(row);
  cell->TextLabel()->SetText(
      TextUtil::Localize(index < RowTitles.size() ? RowTitles[index] : std::u16string()));
  // The disclosure indicator set above is overridden here for the version row only.
  if (version) {
    cell->SetAccessory(ui::TableViewCellAccessory::None);
    cell->DetailTextLabel()->SetText(GetBundleVersion());
    cell->SetUserInteractionEnabled(false);
  }
  cell->TextLabel()->SetFont(Globals::ScriptMode() == DisplayScript::ShapedArabic
                                 ? Globals::LargeFont()
                                 : Globals::SystemLargeFont());
  return cell;
}

// An empty string when the bundle has no version entry.
std::u16string SettingViewController::SettingSource::GetBundleVersion() {
  return ns::Bundle::Main()->InfoEntry(ns::Bundle::kVersionEntry).value_or(std::u16string());
}

}  // namespace uydict
