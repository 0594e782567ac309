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

  // The cell of its interface file (loaded through the installed loader), with its reuse
  // identifier, labels and frames; a LayoutError naming the file when it gives none.
  static std::shared_ptr<CandidateCell> Create();
  // Makes the class and its outlets known to interface files. Idempotent.
  static void RegisterLayoutClass();
};

}  // namespace uydict
