#pragma once
// What the two result cells share: the three label outlets (bound by name when a cell comes from
// its interface file) and their setters. Each direction is a class of its own, so that a table's
// reuse check can tell them apart.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextAlignment.h"

namespace ui {
class Label;
}  // namespace ui

namespace uydict {

class CandidateCellBase : public ui::TableViewCell {
 public:
  CandidateCellBase(const ui::Rect& frame, std::u16string reuseIdentifier);
  ~CandidateCellBase() override;

  // Outlets: the headword, its pronunciation, its definition.
  std::shared_ptr<ui::Label> labelKeyword;
  std::shared_ptr<ui::Label> labelPronounce;
  std::shared_ptr<ui::Label> labelMeaning;

  void SetKeyword(std::u16string text);
  void SetMeaning(std::u16string text);
  void SetPronounce(std::u16string text);
  void SetKeywordAlignment(ui::TextAlignment alignment);
  void SetMeaningAlignment(ui::TextAlignment alignment);
  void SetMeaningFont(ui::Font font);
  void SetKeywordFont(ui::Font font);
  void SetPronounceFont(ui::Font font);
  void SetPronounceHidden(bool hidden);

  // Takes the three labels out of the cell and forgets them.
  void ReleaseDesignerOutlets();

 protected:
  // The labels an interface file gives, at its frames, in the cell's content view.
  void AddOutlets(ui::TextAlignment alignment);
};

}  // namespace uydict
