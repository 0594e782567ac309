#pragma once
// The settings tab: whether a lookup shows every dictionary of the current dictionary's source
// language or the current dictionary alone (a two-segment control, stored in user defaults at
// once and reported to the dictionary list), and a two-row table: the application's version and
// the row that opens the store's review page.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewSource.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Control;
class Label;
class NavigationBar;
class SegmentedControl;
class Switch;
class TableView;
}  // namespace ui

namespace uydict {

class SettingViewController : public ui::ViewController {
 public:
  class SettingSource : public ui::TableViewSource {
   public:
    explicit SettingSource(SettingViewController& screen);

    int NumberOfSections(ui::TableView& table) override;
    int RowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table,
                                               const ui::IndexPath& path) override;
    static std::u16string GetBundleVersion();

    const std::u16string CellId;
    // [0] the version row, [1] the rating row.
    const std::vector<std::u16string> RowTitles;
  };

  class SettingDelegate : public ui::TableViewDelegate {
   public:
    explicit SettingDelegate(SettingViewController& owner) : Owner(&owner) {}

    std::shared_ptr<ui::View> GetViewForHeader(ui::TableView& table, int section) override;
    double GetHeightForRow(ui::TableView& table, const ui::IndexPath& path) override;
    void RowSelected(ui::TableView& table, const ui::IndexPath& path) override;

    SettingViewController* Owner;
  };

  static constexpr double kSegmentHeight = 25;
  static constexpr double kRowHeight = 45;

  SettingViewController();
  // Makes the screen's outlets known to interface files. Idempotent.
  static void RegisterLayoutClass();

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void DidReceiveMemoryWarning() override;

  void ConvertSegmentLabels(ui::SegmentedControl& control);
  void OnSegmentChanged(ui::Control& sender);
  void ReleaseDesignerOutlets();

  // The outlets, in the interface file's declared order.
  const std::shared_ptr<ui::NavigationBar>& uActionBar() const { return uActionBar_; }
  const std::shared_ptr<ui::Switch>& uSwitch1() const { return uSwitch1_; }
  const std::shared_ptr<ui::Label>& uOptionLebel1() const { return uOptionLebel1_; }
  const std::shared_ptr<ui::SegmentedControl>& uSegment1() const { return uSegment1_; }
  const std::shared_ptr<ui::TableView>& uTableView() const { return uTableView_; }
  const std::shared_ptr<ui::Label>& uCopyRight() const { return uCopyRight_; }
  const std::shared_ptr<ui::Label>& uCopyRight2() const { return uCopyRight2_; }
  void SetuActionBar(std::shared_ptr<ui::NavigationBar> v) { uActionBar_ = std::move(v); }
  void SetuSwitch1(std::shared_ptr<ui::Switch> v) { uSwitch1_ = std::move(v); }
  void SetuOptionLebel1(std::shared_ptr<ui::Label> v) { uOptionLebel1_ = std::move(v); }
  void SetuSegment1(std::shared_ptr<ui::SegmentedControl> v) { uSegment1_ = std::move(v); }
  void SetuTableView(std::shared_ptr<ui::TableView> v) { uTableView_ = std::move(v); }
  void SetuCopyRight(std::shared_ptr<ui::Label> v) { uCopyRight_ = std::move(v); }
  void SetuCopyRight2(std::shared_ptr<ui::Label> v) { uCopyRight2_ = std::move(v); }

 private:
  std::shared_ptr<ui::NavigationBar> uActionBar_;
  std::shared_ptr<ui::Switch> uSwitch1_;
  std::shared_ptr<ui::Label> uOptionLebel1_;
  std::shared_ptr<ui::SegmentedControl> uSegment1_;
  std::shared_ptr<ui::TableView> uTableView_;
  std::shared_ptr<ui::Label> uCopyRight_;
  std::shared_ptr<ui::Label> uCopyRight2_;
  // The segment titles as the interface file gives them: each conversion starts from these, so
  // that converting again never stacks a second display mark.
  std::vector<std::u16string> segmentTitles_;
};

}  // namespace uydict
