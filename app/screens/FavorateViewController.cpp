/*
 * Runs one screen over either the favourites store or the shared history, as isHistory chooses.
 * Reload takes a fresh copy of the list and hands the same items_ to a new data source and
 * delegate. History is copied under its SyncRoot lock; favourites are copied after queued
 * deletions end. Favourite deletions run on the thread pool and are counted in the shared
 * deletions_ state. Reload, ClearAll and the destructor wait for that count to reach zero before
 * going on. Every callback holds alive_ weakly and does nothing once the screen is gone.
 */
#include "app/screens/FavorateViewController.h"

#include <algorithm>
#include <filesystem>

#include "app/Globals.h"
#include "app/screens/FavouriteEditClosure.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {
constexpr const char* kOwnerClass = "FavorateViewController";

// Only the normal state's title attributes are set.
void SetTitleFont(ui::BarButtonItem& item, const ui::Font& font) {
  ui::TextAttributes attributes;
  attributes.font = font;
  item.SetTitleTextAttributes(attributes, ui::ControlStates::Normal);
}

void LocalizeTitle(ui::BarButtonItem& item) {
  // A button without a title is left as it is.
  if (item.Title()) item.SetTitle(TextUtil::Localize(*item.Title()));
}
}  // namespace

void FavorateViewController::RegisterLayoutClass() {
  using C = FavorateViewController;
  ui::LayoutClasses::AddOutlet<C, ui::BarButtonItem>(kOwnerClass, "uClearAll", &C::SetClearAll);
  ui::LayoutClasses::AddOutlet<C, ui::BarButtonItem>(kOwnerClass, "uEdit", &C::SetEdit);
  ui::LayoutClasses::AddOutlet<C, ui::TableView>(kOwnerClass, "uFavorateTable",
                                                 &C::SetFavorateTable);
  ui::LayoutClasses::AddOutlet<C, ui::NavigationBar>(kOwnerClass, "uNavBar", &C::SetNavBar);
}

FavorateViewController::FavorateViewController(bool isHistory)
    : ui::ViewController(std::u16string(Texts::FavorateLayout)), isHistory_(isHistory) {
  RegisterLayoutClass();
  std::weak_ptr<bool> alive = alive_;
  // The action may be called after the screen is gone, hence the weak alive check.
  Globals::SetReloadFavoritesAction([this, alive] {
    if (alive.lock()) Reload();
  });
}

// Blocks until every queued deletion has finished.
FavorateViewController::~FavorateViewController() { WaitForDeletions(); }

void FavorateViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  // A folder that cannot be read counts as one without the file: the store then fails in its
  // own way (a console line), and the screen stays.
  std::error_code unreadable;
  // The database is created only when its file is absent; an error from exists also leaves false,
  // so creation is tried.
  if (!std::filesystem::exists(store_.GetDatabasePath(), unreadable)) store_.CreateDatabase();
  std::weak_ptr<bool> alive = alive_;
  uEdit_->Clicked().Add([this, alive](ui::BarButtonItem&) {
    if (alive.lock()) ToggleEdit();
  });
  uClearAll_->Clicked().Add([this, alive](ui::BarButtonItem&) {
    if (alive.lock()) ClearAllClicked();
  });
  LocalizeTitle(*uEdit_);
  LocalizeTitle(*uClearAll_);
  // Only the first navigation item gets the title, and only when the bar has one.
  if (!uNavBar_->Items().empty()) {
    uNavBar_->Items().front()->SetTitle(
        TextUtil::Localize(isHistory_ ? Texts::HistoryTitle : Texts::FavoritesTitle));
  }
  if (Globals::ScriptMode() == 1) {
    ui::TextAttributes attributes = uNavBar_->TitleTextAttributes();
    attributes.font = Globals::TitleFont();
    uNavBar_->SetTitleTextAttributes(attributes);
    SetTitleFont(*uEdit_, Globals::LabelFont());
    SetTitleFont(*uClearAll_, Globals::LabelFont());
  }
}

void FavorateViewController::ViewWillAppear(bool animated) {
  ui::ViewController::ViewWillAppear(animated);
  Reload();
}

void FavorateViewController::Reload() {
  if (isHistory_) {
    // A snapshot: the entry page's work item changes the live list while the rows are shown.
    HistoryStore& history = Globals::History();
    std::lock_guard lock(history.SyncRoot());
    items_ = std::make_shared<FavorateItems>(*history.Entries());
  } else {
    // A deletion still queued would otherwise bring its row back.
    WaitForDeletions();
    // The loaded favourites are copied into a fresh FavorateItems for the rows.
    auto favorites = store_.LoadAll();
    items_ = std::make_shared<FavorateItems>(favorites.begin(), favorites.end());
  }
  // The data source and delegate get the same items_ pointer, so both see one list.
  uFavorateTable_->SetDataSource(std::make_shared<FavoratetSource>(items_, *this, isHistory_));
  uFavorateTable_->SetDelegate(std::make_shared<FavorateDelegate>(items_, *this));
  uFavorateTable_->ReloadData();
  // A reload keeps the scroll position, which a shorter list than the one scrolled would leave
  // past its end, showing none of its rows.
  uFavorateTable_->KeepOffsetInside();
  UpdateButtons();
}

void FavorateViewController::UpdateButtons() {
  // An empty list turns both buttons off.
  const bool any = !items_->empty();
  uClearAll_->SetEnabled(any);
  uEdit_->SetEnabled(any);
}

void FavorateViewController::ToggleEdit() {
  if (editing_) {
    uEdit_->SetStyle(ui::BarButtonItemStyle::Bordered);
    uEdit_->SetTitle(std::u16string(Texts::EditButton));
    uFavorateTable_->SetEditing(false, true);
    UpdateButtons();
  } else {
    uEdit_->SetStyle(ui::BarButtonItemStyle::Done);
    uEdit_->SetTitle(std::u16string(Texts::OkButton));
    uFavorateTable_->SetEditing(true, true);
    // Clear-all stays off while editing; leaving edit mode turns it back on only if rows remain.
    uClearAll_->SetEnabled(false);
  }
  LocalizeTitle(*uEdit_);
  if (Globals::ScriptMode() == 1) SetTitleFont(*uEdit_, Globals::TextFont());
  // Flipped last, because the branch above chose by the old value.
  editing_ = !editing_;
}

void FavorateViewController::ClearAllClicked() {
  auto sheet = ui::View::Create<DeleteAlertView>();
  std::weak_ptr<bool> alive = alive_;
  sheet->SetDelegate(std::make_shared<DeleteAlertViewDelegate>([this, alive] {
    if (alive.lock()) ClearAll();
  }));
  // Without a tab bar controller the sheet is not shown, so nothing is cleared.
  if (auto tabs = TabBarController()) sheet->ShowFromTabBar(*tabs->TabBar());
}

void FavorateViewController::ClearAll() {
  if (isHistory_) {
    HistoryStore& history = Globals::History();
    std::lock_guard lock(history.SyncRoot());
    history.Clear();
    history.SetModified(true);
  } else {
    WaitForDeletions();
    store_.DeleteAll();
  }
  items_ = std::make_shared<FavorateItems>();
  // With the data source and delegate dropped, the reload shows no rows.
  uFavorateTable_->SetDataSource(nullptr);
  uFavorateTable_->SetDelegate(nullptr);
  uFavorateTable_->ReloadData();
  uClearAll_->SetEnabled(false);
  uEdit_->SetEnabled(false);
}

void FavorateViewController::ReleaseDesignerOutlets() {
  uClearAll_.reset();
  uEdit_.reset();
  uFavorateTable_.reset();
  uNavBar_.reset();
}

// Removes the first entry equal to this one from the live list, under the lock; if none is found,
// history is not marked modified.
void FavorateViewController::RemoveFromHistory(const HistoryEntry& entry) {
  HistoryStore& history = Globals::History();
  std::lock_guard lock(history.SyncRoot());
  const auto list = history.Entries();
  const auto found = std::find(list->begin(), list->end(), entry);
  if (found != list->end()) {
    list->erase(found);
    history.SetModified(true);
  }
}

void FavorateViewController::QueueDeletion(std::shared_ptr<FavouriteEditClosure> closure) {
  {
    std::lock_guard lock(deletions_->mutex);
    // Counted before queueing, so a wait that starts right after sees this deletion even before
    // its work item runs.
    ++deletions_->outstanding;
  }
  // The work item holds its own deletions_ pointer, so the counter stays valid however long the
  // item runs.
  ns::ThreadPool::Shared()->QueueWorkItem([closure = std::move(closure), state = deletions_] {
    // Counted off even when the deletion throws, or a reload would wait for ever.
    struct Done {
      Deletions& state;
      ~Done() {
        std::lock_guard lock(state.mutex);
        if (--state.outstanding == 0) state.idle.notify_all();
      }
    } done{*state};
    closure->DeleteFavourite();
  });
}

void FavorateViewController::WaitForDeletions() {
  std::unique_lock lock(deletions_->mutex);
  // The predicate makes the wait end only at a count of zero, whatever wakes it.
  deletions_->idle.wait(lock, [this] { return deletions_->outstanding == 0; });
}

}  // namespace uydict
