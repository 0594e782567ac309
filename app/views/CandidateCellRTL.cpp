/*
 * Registers and loads the right-to-left candidate cell by its layout name; the constructor passes
 * frame and reuse identifier unchanged to the shared base.
 */
#include "app/views/CandidateCellRTL.h"

#include <utility>

#include "app/Texts.h"

namespace uydict {

CandidateCellRTL::CandidateCellRTL(const ui::Rect& frame, std::u16string reuseIdentifier)
    : CandidateCellBase(frame, std::move(reuseIdentifier)) {}

void CandidateCellRTL::RegisterLayoutClass() { RegisterCell<CandidateCellRTL>(Texts::CandidateCellRTLLayout); }

std::shared_ptr<CandidateCellRTL> CandidateCellRTL::Create() {
  // Builds the cell from the same layout name that RegisterLayoutClass registers.
  return Load<CandidateCellRTL>(Texts::CandidateCellRTLLayout);
}

}  // namespace uydict
