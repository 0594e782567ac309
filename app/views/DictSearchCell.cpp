/*
 * Forwards each text, alignment and font to either the keyword label or the meaning label. Both
 * labels are bound from outside through the header's setters, so each call acts on whatever label
 * is bound at that moment. Text arrives as a view and is copied into an owned string before the
 * label gets it.
 */
#include "app/views/DictSearchCell.h"

#include <string>

#include "platform/ui/Label.h"

namespace uydict {

// Starts in the default style with an empty reuse identifier and both outlets unbound.
DictSearchCell::DictSearchCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, u"") {}

// Each setter is a no-op while its outlet is unbound.
void DictSearchCell::SetKeyword(std::u16string_view text) {
  if (uLabelKeyword_) uLabelKeyword_->SetText(std::u16string(text));
}
void DictSearchCell::SetKeywordAlignment(ui::TextAlignment alignment) {
  if (uLabelKeyword_) uLabelKeyword_->SetTextAlignment(alignment);
}
void DictSearchCell::SetKeywordFont(const ui::Font& font) {
  if (uLabelKeyword_) uLabelKeyword_->SetFont(font);
}
void DictSearchCell::SetMeaning(std::u16string_view text) {
  if (uLableMeaning_) uLableMeaning_->SetText(std::u16string(text));
}
void DictSearchCell::SetMeaningAlignment(ui::TextAlignment alignment) {
  if (uLableMeaning_) uLableMeaning_->SetTextAlignment(alignment);
}
void DictSearchCell::SetMeaningFont(const ui::Font& font) {
  if (uLableMeaning_) uLableMeaning_->SetFont(font);
}

}  // namespace uydict
