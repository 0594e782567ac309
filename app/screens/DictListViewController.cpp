/*
 * Wires the dictionary list screen. The constructor registers the table outlet and two Globals
 * actions. ViewDidLoad subscribes to the manager's current-dictionary change and installs the data
 * source and delegate. Each of these paths ends in SelectCurrentRow, which selects the current
 * dictionary's row without scrolling. Every callback holds alive_ weakly and does nothing once the
 * controller is gone. Layout keeps the table beside the drawer's strip and reloads it when its
 * width changes.
 */
#include "app/screens/DictListViewController.h"

#include "app/Globals.h"
#include "app/Texts.h"
#include "drawer/SideDrawerController.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/TableView.h"

namespace uydict {

namespace {
constexpr const char* kOwnerClass = "DictListViewController";
}  // namespace

// Ties the interface file's uTableDictList outlet to SetTableDictList for this owner class.
void DictListViewController::RegisterLayoutClass() {
  ui::LayoutClasses::AddOutlet<DictListViewController, ui::TableView>(
      kOwnerClass, "uTableDictList", &DictListViewController::SetTableDictList);
}

DictListViewController::DictListViewController()
    : ui::ViewController(std::u16string(Texts::DictListLayout)) {
  RegisterLayoutClass();
  std::weak_ptr<bool> alive = alive_;
  Globals::SetSelectCurrentRowAction([this, alive] {
    if (alive.lock()) SelectCurrentRow();
  });
  Globals::SetSearchAllChangedAction([this, alive](bool searchAll) {
    if (alive.lock()) OnSearchAllChanged(searchAll);
  });
}

DictListViewController::~DictListViewController() = default;

void DictListViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  // Subscribed for the life of the process, as the screen is; the guard covers tests that end
  // the screen first.
  std::weak_ptr<bool> alive = alive_;
  if (const auto& manager = Globals::Manager()) {
    manager->CurrentChanged().Add(
        [this, alive](const void* sender, const DictionaryChangedArgs& args) {
          if (alive.lock()) OnCurrentDictionaryChanged(sender, args);
        });
  }
  uTableDictList_->SetDataSource(std::make_shared<DictListViewDataSource>());
  uTableDictList_->SetDelegate(std::make_shared<DictListViewDelegate>(*this));
  uTableDictList_->ReloadData();
  SelectCurrentRow();
}

void DictListViewController::ViewWillLayoutSubviews() {
  ui::ViewController::ViewWillLayoutSubviews();
  if (!uTableDictList_) return;
  const auto drawer = std::dynamic_pointer_cast<SideDrawerController>(ParentViewController());
  // Outside a side drawer there is no strip, and the table fills the whole view.
  const double strip = drawer ? drawer->RightOpenMargin() : 0;
  const ui::Rect bounds = ViewIfLoaded()->Bounds();
  // For example, bounds 0,0,320,480 and a strip of 60 give the table 60,0,260,480.
  const ui::Rect frame(bounds.X() + strip, bounds.Y(), bounds.Width() - strip, bounds.Height());
  // An unchanged frame returns here, so the reload below happens only on a real change.
  if (frame == uTableDictList_->Frame()) return;
  // Compared before SetFrame replaces the old frame; a move alone keeps the existing rows.
  const bool resized = frame.Width() != uTableDictList_->Frame().Width();
  uTableDictList_->SetFrame(frame);
  // The section headers and footers were made for the old width.
  if (resized && uTableDictList_->DataSource()) {
    uTableDictList_->ReloadData();
    // Puts the current dictionary's selection back after the reload.
    SelectCurrentRow();
  }
}

void DictListViewController::SelectCurrentRow() {
  const auto& manager = Globals::Manager();
  if (!manager || !manager->Current() || !uTableDictList_) return;
  const auto [group, index] = manager->IndexOf(*manager->Current());
  // A negative group means the current dictionary is in no group, and the selection is left as it
  // is.
  if (group < 0) return;
  uTableDictList_->SelectRow(ui::IndexPath::FromRowSection(index, group), false,
                             ui::TableViewScrollPosition::None);
}

void DictListViewController::OnCurrentDictionaryChanged(const void* /*sender*/,
                                                        const DictionaryChangedArgs& /*args*/) {
  SelectCurrentRow();
}

void DictListViewController::OnSearchAllChanged(bool searchAll) {
  if (!uTableDictList_) return;
  // A catalogue of one group has no second section to restyle.
  if (uTableDictList_->DataSource() && uTableDictList_->NumberOfSections() > 1) {
    const int rows = uTableDictList_->RowsInSection(1);
    for (int r = 0; r < rows; ++r) {
      if (const auto cell = uTableDictList_->CellForRow(ui::IndexPath::FromRowSection(r, 1))) {
        cell->SetBackgroundColor(searchAll ? Globals::PaleBackground() : ui::Color::LightGray());
      }
    }
  }
  // The delegate keeps section one's header label, so that header's title and colour are changed
  // through it.
  if (auto delegate = std::dynamic_pointer_cast<DictListViewDelegate>(uTableDictList_->Delegate())) {
    delegate->UpdateOtherHeader(searchAll);
  }
}

void DictListViewController::ReleaseDesignerOutlets() { uTableDictList_.reset(); }

}  // namespace uydict
