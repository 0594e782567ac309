#pragma once
// A dictionary list row with a name label outlet. The list only accepts a reused cell of this
// class and makes plain cells itself.

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}  // namespace ui

namespace uydict {

class DictListItemCell : public ui::TableViewCell {
 public:
  DictListItemCell();
  // Takes over the existing cell's style and reuse identifier.
  explicit DictListItemCell(const ui::TableViewCell& cell);

  const std::shared_ptr<ui::Label>& NameLabel() const { return uDictNameLabel_; }
  void SetDictNameLabel(std::shared_ptr<ui::Label> label) { uDictNameLabel_ = std::move(label); }
  void ReleaseDesignerOutlets() { uDictNameLabel_.reset(); }

 private:
  std::shared_ptr<ui::Label> uDictNameLabel_;
};

}  // namespace uydict
