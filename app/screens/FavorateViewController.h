#pragma once
// One screen for two tabs: the look-up history or the favourites, each row a keyword with its
// date. A row opens its entry in the drawer; edit mode deletes single rows (swipe or delete
// control); clear-all empties the list after a confirmation sheet. The lists are read again each
// time the tab appears.
//
// The history list shown is a snapshot taken under the history store's lock, since the entry
// page's work item adds to the live list from the thread pool; changes go to the live list under
// the same lock. Favourites deletions run on the thread pool, and a reload waits for the ones
// still queued, so that a deleted row does not come back.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class BarButtonItem;
class NavigationBar;
class TableView;
}  // namespace ui

namespace uydict {

class FavouriteEditClosure;

// The rows on screen: [0] keyword, [1] dictionary Id, [2] date text.
using FavorateItems = std::vector<HistoryEntry>;

class FavorateViewController : public ui::ViewController {
 public:
  class FavoratetSource : public ui::TableViewDataSource {
   public:
    FavoratetSource(std::shared_ptr<FavorateItems> items, FavorateViewController& owner,
                    bool isHistory);

    int RowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table,
                                               const ui::IndexPath& path) override;
    bool CanEditRow(ui::TableView& table, const ui::IndexPath& path) override;
    void CommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                            const ui::IndexPath& path) override;

    const std::u16string& CellId() const { return cellId_; }
    const ui::Font& DetailFont() const { return detailFont_; }
    bool IsHistory() const { return isHistory_; }

   private:
    std::u16string cellId_{Texts::FavorateCellId};
    ui::Font detailFont_;
    std::shared_ptr<FavorateItems> items_;
    bool isHistory_;
    // Only to queue deletions where the screen's reload waits for them.
    std::weak_ptr<FavorateViewController> owner_;
  };

  class FavorateDelegate : public ui::TableViewDelegate {
   public:
    FavorateDelegate(std::shared_ptr<FavorateItems> items, FavorateViewController& owner);
    void RowSelected(ui::TableView& table, const ui::IndexPath& path) override;

   private:
    std::shared_ptr<FavorateItems> items_;
    FavorateViewController& owner_;
  };

  class DeleteAlertView : public ui::ActionSheet {
   public:
    DeleteAlertView();

   protected:
    void RestyleSubviews() override;

   private:
    ui::Font buttonFont_;
  };

  class DeleteAlertViewDelegate : public ui::ActionSheetDelegate {
   public:
    explicit DeleteAlertViewDelegate(std::function<void()> onConfirm)
        : onConfirm_(std::move(onConfirm)) {}
    void Clicked(ui::ActionSheet& sheet, int buttonIndex) override;

   private:
    std::function<void()> onConfirm_;
  };

  class UITableViewCell2 : public ui::TableViewCell {
   public:
    using ui::TableViewCell::TableViewCell;
    bool CanBecomeFirstResponder() const override { return true; }
  };

  explicit FavorateViewController(bool isHistory);
  ~FavorateViewController() override;

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void DidReceiveMemoryWarning() override { ui::ViewController::DidReceiveMemoryWarning(); }

  void Reload();
  void ToggleEdit();
  void ClearAllClicked();
  void ClearAll();
  void ReleaseDesignerOutlets();

  bool IsHistory() const { return isHistory_; }
  bool IsEditingList() const { return editing_; }
  const std::shared_ptr<FavorateItems>& Items() const { return items_; }
  FavoritesStore& Store() { return store_; }

  const std::shared_ptr<ui::BarButtonItem>& ClearAllButton() const { return uClearAll_; }
  const std::shared_ptr<ui::BarButtonItem>& EditButton() const { return uEdit_; }
  const std::shared_ptr<ui::TableView>& FavorateTable() const { return uFavorateTable_; }
  const std::shared_ptr<ui::NavigationBar>& NavBar() const { return uNavBar_; }
  void SetClearAll(std::shared_ptr<ui::BarButtonItem> item) { uClearAll_ = std::move(item); }
  void SetEdit(std::shared_ptr<ui::BarButtonItem> item) { uEdit_ = std::move(item); }
  void SetFavorateTable(std::shared_ptr<ui::TableView> table) { uFavorateTable_ = std::move(table); }
  void SetNavBar(std::shared_ptr<ui::NavigationBar> bar) { uNavBar_ = std::move(bar); }

  // A history row's removal from the live list: the first entry equal to it, under the lock.
  static void RemoveFromHistory(const HistoryEntry& entry);
  // Queues a favourites deletion on the thread pool, counted until it has run.
  void QueueDeletion(std::shared_ptr<FavouriteEditClosure> closure);
  // Waits for the queued favourites deletions to finish.
  void WaitForDeletions();

  static void RegisterLayoutClass();

 private:
  void UpdateButtons();

  FavoritesStore store_;
  std::shared_ptr<FavorateItems> items_ = std::make_shared<FavorateItems>();
  std::shared_ptr<ui::BarButtonItem> uClearAll_;
  std::shared_ptr<ui::BarButtonItem> uEdit_;
  std::shared_ptr<ui::TableView> uFavorateTable_;
  std::shared_ptr<ui::NavigationBar> uNavBar_;
  bool isHistory_;
  bool editing_ = false;

  // The favourites deletions queued on the pool and not yet finished.
  struct Deletions {
    std::mutex mutex;
    std::condition_variable idle;
    int outstanding = 0;
  };
  std::shared_ptr<Deletions> deletions_ = std::make_shared<Deletions>();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace uydict
