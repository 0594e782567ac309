/*
 * Declares the cell and its two label outlets, held as shared pointers that callers set and read.
 * The setters defined in the source reach the labels only through these outlets, so binding must
 * come first for them to have any effect.
 */
#pragma once
// A keyword-and-meaning cell with setters for its two labels' texts, alignments and fonts.

#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextAlignment.h"

namespace ui {
class Label;
}  // namespace ui

namespace uydict {

class DictSearchCell : public ui::TableViewCell {
 public:
  DictSearchCell();

  void SetKeyword(std::u16string_view text);
  void SetKeywordAlignment(ui::TextAlignment alignment);
  void SetKeywordFont(const ui::Font& font);
  void SetMeaning(std::u16string_view text);
  void SetMeaningAlignment(ui::TextAlignment alignment);
  void SetMeaningFont(const ui::Font& font);

  const std::shared_ptr<ui::Label>& LabelKeyword() const { return uLabelKeyword_; }
  void SetLabelKeyword(std::shared_ptr<ui::Label> label) { uLabelKeyword_ = std::move(label); }
  const std::shared_ptr<ui::Label>& LableMeaning() const { return uLableMeaning_; }
  void SetLableMeaning(std::shared_ptr<ui::Label> label) { uLableMeaning_ = std::move(label); }

 private:
  // Null until SetLabelKeyword binds a label; until then SetKeyword and its siblings do nothing.
  std::shared_ptr<ui::Label> uLabelKeyword_;
  // Null until SetLableMeaning binds a label; the meaning setters do nothing until then.
  std::shared_ptr<ui::Label> uLableMeaning_;
};

}  // namespace uydict
