#pragma once
// The dictionary list on the drawer's right side: one section per catalogue group. A dictionary
// of the first section becomes current when chosen, and the drawer slides back; the second
// section's dictionaries only move up, and are greyed while a lookup searches the chosen
// dictionary alone. The selection follows every change of the current dictionary.

#include <array>
#include <memory>
#include <string>

#include "app/Texts.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Event.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui

namespace uydict {

class DictListViewController : public ui::ViewController {
 public:
  class DictListViewDelegate : public ui::TableViewDelegate {
   public:
    explicit DictListViewDelegate(DictListViewController& owner);

    std::shared_ptr<ui::View> GetViewForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> GetViewForFooter(ui::TableView& table, int section) override;
    double GetHeightForRow(ui::TableView& table, const ui::IndexPath& path) override;
    void RowSelected(ui::TableView& table, const ui::IndexPath& path) override;
    void UpdateOtherHeader(bool searchAll);

    const std::array<std::u16string, 2>& TitlesSearchAll() const { return titlesSearchAll_; }
    const std::array<std::u16string, 2>& TitlesSingle() const { return titlesSingle_; }
    const std::shared_ptr<ui::Label>& OtherHeaderLabel() const { return otherHeaderLabel_; }

    static constexpr double kRowHeight = 37;

   private:
    DictListViewController& owner_;
    std::array<std::u16string, 2> titlesSearchAll_;
    std::array<std::u16string, 2> titlesSingle_;
    std::shared_ptr<ui::Label> otherHeaderLabel_;
  };

  class DictListViewDataSource : public ui::TableViewDataSource {
   public:
    int NumberOfSections(ui::TableView& table) override;
    int RowsInSection(ui::TableView& table, int section) override;
    std::u16string TitleForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table,
                                               const ui::IndexPath& path) override;

    const std::u16string& CellId() const { return cellId_; }
    // A name too long for its row shrinks down to this size, then ends in an ellipsis.
    static constexpr double kSmallestNameSize = 13;

   private:
    std::u16string cellId_{Texts::DictListCellId};
  };

  DictListViewController();
  ~DictListViewController() override;

  void ViewDidLoad() override;
  // The list keeps to the part of the screen beside the strip of the main screen that the
  // drawer leaves in view while the list is open.
  void ViewWillLayoutSubviews() override;
  void DidReceiveMemoryWarning() override { ui::ViewController::DidReceiveMemoryWarning(); }

  void SelectCurrentRow();
  void OnCurrentDictionaryChanged(const void* sender, const DictionaryChangedArgs& args);
  void OnSearchAllChanged(bool searchAll);
  void ReleaseDesignerOutlets();

  const std::shared_ptr<ui::TableView>& TableDictList() const { return uTableDictList_; }
  void SetTableDictList(std::shared_ptr<ui::TableView> table) { uTableDictList_ = std::move(table); }

  // The owner class and outlet that the interface file names.
  static void RegisterLayoutClass();

 private:
  std::shared_ptr<ui::TableView> uTableDictList_;
  // The registered actions hold this weakly: a test may end the screen before Globals.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace uydict
