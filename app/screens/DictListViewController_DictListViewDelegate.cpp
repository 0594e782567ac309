/*
 * Draws the dictionary list's section headers and footers, and handles taps. The two title pairs
 * share the first section's title and differ only in the second; SearchAllDictionaries picks the
 * pair. GetViewForHeader remembers section one's label so UpdateOtherHeader can restyle it when
 * that setting changes. A tap in section zero makes the dictionary current and slides the drawer
 * to the centre. A tap elsewhere moves the dictionary up one row when the manager allows it.
 */
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictListViewController.h"
#include "drawer/SideDrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "script/TextUtil.h"

namespace uydict {

using Delegate = DictListViewController::DictListViewDelegate;

Delegate::DictListViewDelegate(DictListViewController& owner)
    : owner_(owner),
      titlesSearchAll_{std::u16string(Texts::DictListEnabledTitle),
                       std::u16string(Texts::DictListOthersSearchAllTitle)},
      titlesSingle_{std::u16string(Texts::DictListEnabledTitle),
                    std::u16string(Texts::DictListOthersSingleTitle)} {}

std::shared_ptr<ui::View> Delegate::GetViewForHeader(ui::TableView& table, int section) {
  // The header is 40 high, with a 30-high label inset 16 from the left; width minus 36 leaves 20
  // on the right, so a 320-wide table gives a 284-wide label.
  auto view = ui::View::Create<ui::View>(ui::Rect(0, 0, table.Bounds().size.width, 40));
  auto label = ui::View::Create<ui::Label>(ui::Rect(16, 0, view->Frame().size.width - 36, 30));
  label->SetBackgroundColor(ui::Color::Clear());
  label->SetOpaque(false);
  const bool searchAll = Globals::SearchAllDictionaries();
  // Section one's title is grey while only the chosen dictionary is searched, matching its grey
  // rows.
  label->SetTextColor(section == 1 && !searchAll ? ui::Color::LightGray() : ui::Color::WhiteColor());
  const auto& titles = searchAll ? titlesSearchAll_ : titlesSingle_;
  // Every section other than zero takes the second title.
  label->SetText(TextUtil::Localize(titles[section == 0 ? 0 : 1]));
  if (Globals::ScriptMode() == 1) {
    label->SetFont(Globals::TitleFont());
    label->SetTextAlignment(ui::TextAlignment::Right);
  }
  // Replaced each time the header is drawn, so UpdateOtherHeader reaches the latest label.
  if (section == 1) otherHeaderLabel_ = label;
  view->AddSubview(label);
  return view;
}

std::shared_ptr<ui::View> Delegate::GetViewForFooter(ui::TableView& table, int section) {
  // Section zero has no footer; every other section shows the hint.
  if (section == 0) return nullptr;
  auto view = ui::View::Create<ui::View>(ui::Rect(0, 0, table.Bounds().size.width, 25));
  auto label = ui::View::Create<ui::Label>(ui::Rect(16, 0, view->Frame().size.width - 36, 25));
  label->SetBackgroundColor(ui::Color::Clear());
  label->SetOpaque(false);
  label->SetTextColor(ui::Color::LightText());
  label->SetText(TextUtil::Localize(Texts::DictListFooterHint));
  if (Globals::ScriptMode() == 1) {
    label->SetFont(Globals::LabelFont());
    label->SetTextAlignment(ui::TextAlignment::Right);
  } else {
    label->SetFont(Globals::SystemTextFont());
  }
  view->AddSubview(label);
  return view;
}

double Delegate::GetHeightForRow(ui::TableView& /*table*/, const ui::IndexPath& /*path*/) {
  return kRowHeight;
}

void Delegate::RowSelected(ui::TableView& table, const ui::IndexPath& path) {
  const auto& manager = Globals::Manager();
  if (!manager) return;
  if (path.Section() == 0) {
    const auto dictionary = manager->Groups().at(0).at(static_cast<std::size_t>(path.Row()));
    // Choosing the dictionary that is already current only closes the drawer.
    if (dictionary != manager->Current()) Globals::SelectDictionaryAction()(dictionary, true);
    if (auto drawer = std::dynamic_pointer_cast<SideDrawerController>(owner_.ParentViewController())) {
      drawer->ShowCenter(true);
    }
  } else if (manager->MoveUp(path.Row())) {
    table.MoveRow(path, ui::IndexPath::FromRowSection(path.Row() - 1, path.Section()));
  }
}

void Delegate::UpdateOtherHeader(bool searchAll) {
  // There is nothing to change before section one's header has been drawn.
  if (!otherHeaderLabel_) return;
  otherHeaderLabel_->SetText(TextUtil::Localize(searchAll ? titlesSearchAll_[1] : titlesSingle_[1]));
  otherHeaderLabel_->SetTextColor(searchAll ? ui::Color::WhiteColor() : ui::Color::LightGray());
}

}  // namespace uydict
