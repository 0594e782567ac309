#include "app/views/CandidateCellBase.h"

#include <utility>

#include "platform/ui/Label.h"

namespace uydict {

namespace {
// The interface files' frames, for a 320-point row of 64 points.
constexpr ui::Rect kKeywordFrame(15, 4, 290, 24);
constexpr ui::Rect kPronounceFrame(15, 28, 290, 16);
constexpr ui::Rect kMeaningFrame(15, 44, 290, 16);
}  // namespace

CandidateCellBase::CandidateCellBase(const ui::Rect& frame, std::u16string reuseIdentifier)
    : ui::TableViewCell(frame, std::move(reuseIdentifier)) {}

CandidateCellBase::~CandidateCellBase() = default;

void CandidateCellBase::AddOutlets(ui::TextAlignment alignment) {
  const auto content = ContentView();
  const auto add = [&](const ui::Rect& frame) {
    auto label = ui::View::Create<ui::Label>(frame);
    label->SetTextAlignment(alignment);
    label->SetAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    content->AddSubview(label);
    return label;
  };
  labelKeyword = add(kKeywordFrame);
  labelPronounce = add(kPronounceFrame);
  labelMeaning = add(kMeaningFrame);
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
  for (auto* outlet : {&labelKeyword, &labelPronounce, &labelMeaning}) {
    if (*outlet) (*outlet)->RemoveFromSuperview();
    outlet->reset();
  }
}

}  // namespace uydict
