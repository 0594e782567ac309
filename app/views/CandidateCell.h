#pragma once
// A row of the search screen's result list, laid out left-to-right: headword, pronunciation and
// definition labels. It comes from its interface file; Create makes the cell that file gives.

#include <memory>
#include <string>

#include "app/views/CandidateCellBase.h"

namespace uydict {

class CandidateCell : public CandidateCellBase {
 public:
  CandidateCell(const ui::Rect& frame, std::u16string reuseIdentifier);

  // The cell of the interface file, with its reuse identifier, labels and frames.
  static std::shared_ptr<CandidateCell> Create();
};

}  // namespace uydict
