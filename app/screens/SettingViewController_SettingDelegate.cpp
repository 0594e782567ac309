#include "app/Globals.h"
#include "app/screens/SettingViewController.h"
#include "platform/ui/TableView.h"
#include "rating/RatingPrompt.h"

namespace uydict {

std::shared_ptr<ui::View> SettingViewController::SettingDelegate::GetViewForHeader(
    ui::TableView& /*table*/, int /*section*/) {
  return nullptr;
}

double SettingViewController::SettingDelegate::GetHeightForRow(ui::TableView& /*table*/,
                                                               const ui::IndexPath& /*path*/) {
  return kRowHeight;
}

void SettingViewController::SettingDelegate::RowSelected(ui::TableView& table,
                                                         const ui::IndexPath& path) {
  if (path.Row() == 1) {
    // The prompt keeps itself alive for its background count; the screen keeps none.
    const auto prompt = RatingPrompt::Create(Globals::StoreAppId());
    prompt->NotifyLaunched(true);
    prompt->OpenStoreReviewPage();
  }
  table.DeselectRow(path, true);
}

}  // namespace uydict
