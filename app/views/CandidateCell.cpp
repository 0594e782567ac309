#include "app/views/CandidateCell.h"

#include <utility>

#include "app/Texts.h"

namespace uydict {

CandidateCell::CandidateCell(const ui::Rect& frame, std::u16string reuseIdentifier)
    : CandidateCellBase(frame, std::move(reuseIdentifier)) {}

std::shared_ptr<CandidateCell> CandidateCell::Create() {
  auto cell = ui::View::Create<CandidateCell>(ui::Rect(0, 0, 320, 64),
                                                  std::u16string(Texts::CandidateCellLayout));
  cell->AddOutlets(ui::TextAlignment::Left);
  return cell;
}

}  // namespace uydict
