/*
 * Registers the cell under the name of its interface file and loads it from that file, using the
 * shared helpers of CandidateCellBase.
 */
#include "app/views/CandidateCell.h"

#include <utility>

#include "app/Texts.h"

namespace uydict {

CandidateCell::CandidateCell(const ui::Rect& frame, std::u16string reuseIdentifier)
    : CandidateCellBase(frame, std::move(reuseIdentifier)) {}

void CandidateCell::RegisterLayoutClass() { RegisterCell<CandidateCell>(Texts::CandidateCellLayout); }

std::shared_ptr<CandidateCell> CandidateCell::Create() {
  return Load<CandidateCell>(Texts::CandidateCellLayout);
}

}  // namespace uydict
