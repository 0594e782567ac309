#include "app/views/CandidateCellRTL.h"

#include <utility>

#include "app/Texts.h"

namespace uydict {

CandidateCellRTL::CandidateCellRTL(const ui::Rect& frame, std::u16string reuseIdentifier)
    : CandidateCellBase(frame, std::move(reuseIdentifier)) {}

std::shared_ptr<CandidateCellRTL> CandidateCellRTL::Create() {
  auto cell = ui::View::Create<CandidateCellRTL>(ui::Rect(0, 0, 320, 64),
                                                 std::u16string(Texts::CandidateCellRTLLayout));
  cell->AddOutlets(ui::TextAlignment::Right);
  return cell;
}

}  // namespace uydict
