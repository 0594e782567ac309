#pragma once

#include <cstdint>

namespace uydict {

// One block-index record: where block i begins in the headword file, and the byte length of the
// block's first headword (without its terminator).
struct IndexEntry {
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
};

}  // namespace uydict
