/*
 * Forwards the setters to the three label outlets, so each outlet must be bound before its setter
 * is used. Registration's second callback runs MoveLabelsIntoContent on a cell the file has made,
 * and ReleaseDesignerOutlets detaches the labels and forgets them.
 */
#include "app/views/CandidateCellBase.h"

#include <utility>

#include "platform/ui/Label.h"

namespace uydict {

CandidateCellBase::CandidateCellBase(const ui::Rect& frame, std::u16string reuseIdentifier)
    : ui::TableViewCell(frame, std::move(reuseIdentifier)) {}

CandidateCellBase::~CandidateCellBase() = default;

void CandidateCellBase::MoveLabelsIntoContent() {
  const auto subviews = Subviews();  // a copy, taken before the cell's own parts are made
  const auto content = ContentView();
  for (const auto& subview : subviews) {
    // The content view, selected background and separator are the cell's own parts and stay put;
    // every other subview moves.
    if (subview != content && subview != SelectedBackgroundView() && subview != Separator()) {
      content->AddSubview(subview);
    }
  }
}

void CandidateCellBase::SetKeyword(std::u16string text) { labelKeyword->SetText(std::move(text)); }
void CandidateCellBase::SetMeaning(std::u16string text) { labelMeaning->SetText(std::move(text)); }
void CandidateCellBase::SetPronounce(std::u16string text) {
  labelPronounce->SetText(std::move(text));
}
void CandidateCellBase::SetKeywordAlignment(ui::TextAlignment alignment) {
  labelKeyword->SetTextAlignment(alignment);
}
void CandidateCellBase::SetMeaningAlignment(ui::TextAlignment alignment) {
  labelMeaning->SetTextAlignment(alignment);
}
void CandidateCellBase::SetMeaningFont(ui::Font font) { labelMeaning->SetFont(std::move(font)); }
void CandidateCellBase::SetKeywordFont(ui::Font font) { labelKeyword->SetFont(std::move(font)); }
void CandidateCellBase::SetPronounceFont(ui::Font font) {
  labelPronounce->SetFont(std::move(font));
}
void CandidateCellBase::SetPronounceHidden(bool hidden) { labelPronounce->SetHidden(hidden); }

void CandidateCellBase::ReleaseDesignerOutlets() {
  // Each outlet is detached only when it is bound and then reset, so a second call changes
  // nothing.
  for (auto* outlet : {&labelKeyword, &labelPronounce, &labelMeaning}) {
    if (*outlet) (*outlet)->RemoveFromSuperview();
    outlet->reset();
  }
}

}  // namespace uydict
