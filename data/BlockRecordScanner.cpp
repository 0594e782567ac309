#include "data/BlockRecordScanner.h"

#include <cstring>

#include "data/DictionaryFormat.h"
#include "script/Error.h"

namespace uydict {

bool BlockRecordScanner::Next(BlockRecord& record) {
  if (pos_ >= block_.size()) return false;
  const char* begin = block_.data();
  const auto* terminator =
      static_cast<const char*>(std::memchr(begin + pos_, 0, block_.size() - pos_));
  if (!terminator) {
    pos_ = block_.size();
    return false;
  }
  const auto at = static_cast<std::size_t>(terminator - begin);
  if (block_.size() - at - 1 < static_cast<std::size_t>(dictformat::kRecordNumbersSize)) {
    throw FormatError("headword record at block offset " + std::to_string(pos_) +
                      " is cut off by the end of its block");
  }
  record.Start = static_cast<std::int32_t>(pos_);
  record.Word = block_.substr(pos_, at - pos_);
  record.DefinitionOffset = dictformat::ReadInt64(terminator + 1);
  record.DefinitionLength = dictformat::ReadInt32(terminator + 9);
  pos_ = at + static_cast<std::size_t>(dictformat::kRecordOverhead);
  return true;
}

}  // namespace uydict
