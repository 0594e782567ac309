#pragma once
// A row of a table: a content view with a text label (and, in the value-1 style, a detail label on
// the right of the same line, as wide as its text, the text label having the rest), an optional
// disclosure chevron, a separator along the bottom, the selection highlight, and in editing the
// delete control on the left and the delete confirmation button on the right. Every part is a plain
// view, label, image view or button. The labels exist once asked for, so a cell built from an
// interface file (with a frame and a reuse identifier, its own subviews added by the loader) shows
// only its own views.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class Button;
class Image;
class ImageView;
class Label;

enum class TableViewCellStyle { Default = 0, Value1 = 1 };
enum class TableViewCellAccessory { None = 0, DisclosureIndicator = 1 };
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

class TableViewCell : public View {
 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kContentMargin = 15;
  static constexpr double kEditingIndent = 38;
  static constexpr double kAccessoryWidth = 33;
  static constexpr double kDeleteButtonWidth = 82;
  static constexpr double kSeparatorThickness = 0.5;
  static constexpr double kEditingDuration = 0.3;

  TableViewCell(TableViewCellStyle style, std::u16string reuseIdentifier);
  TableViewCell(const Rect& frame, std::u16string reuseIdentifier);
  ~TableViewCell() override;

  TableViewCellStyle Style() const { return style_; }
  const std::u16string& ReuseIdentifier() const { return reuseIdentifier_; }

  std::shared_ptr<View> ContentView();
  std::shared_ptr<Label> TextLabel();
  // Null in the default style.
  std::shared_ptr<Label> DetailTextLabel();

  TableViewCellAccessory Accessory() const { return accessory_; }
  void SetAccessory(TableViewCellAccessory accessory);
  // The chevron's image view; null without an accessory.
  std::shared_ptr<ImageView> AccessoryView() const;
  // The chevron, drawn in code, shared by every cell.
  static std::shared_ptr<Image> DisclosureImage();

  bool Selected() const { return selected_; }
  void SetSelected(bool selected, bool animated = false);
  bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted, bool animated = false);
  // Shown while the cell is highlighted or selected.
  std::shared_ptr<View> SelectedBackgroundView();

  bool Editing() const { return editing_; }
  void SetEditing(bool editing, bool animated);
  bool ShowingDeleteConfirmation() const { return showingDeleteConfirmation_; }
  std::shared_ptr<Button> DeleteControl();
  std::shared_ptr<Button> DeleteConfirmationButton();
  std::shared_ptr<View> Separator();

  // Called when the table hands the cell out of its reuse queue.
  virtual void PrepareForReuse();

  void LayoutSubviews() override;

 protected:
  void DidMoveToSuperview() override;

 private:
  friend class TableView;

  void InstallParts();
  void SetShowingDeleteConfirmation(bool showing, bool animated);
  void SetSeparatorShown(bool shown);
  void UpdateSelectionLook();
  void Relayout(bool animated);
  class TableView* Table() const;

  TableViewCellStyle style_;
  std::u16string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> accessoryView_;
  std::shared_ptr<View> selectedBackgroundView_;
  std::shared_ptr<View> separator_;
  std::shared_ptr<Button> deleteControl_;
  std::shared_ptr<View> deleteDot_;
  std::shared_ptr<Button> deleteButton_;
  TableViewCellAccessory accessory_ = TableViewCellAccessory::None;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
  bool showingDeleteConfirmation_ = false;
  bool separatorShown_ = true;
  bool partsInstalled_ = false;
};

}  // namespace ui
