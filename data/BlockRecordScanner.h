#pragma once
// Finds the records of one headword block by scanning for terminators. The block holds nothing but
// records end to end; trailing bytes without a terminator are no record and are ignored.

#include <cstdint>
#include <string_view>

namespace uydict {

struct BlockRecord {
  std::int32_t Start = 0;  // the record's offset inside its block
  std::string_view Word;   // the headword's UTF-8 bytes, without the terminator
  std::int64_t DefinitionOffset = 0;
  std::int32_t DefinitionLength = 0;
};

class BlockRecordScanner {
 public:
  // The block must be shorter than 2^31 bytes (DictionaryFile refuses longer ones).
  explicit BlockRecordScanner(std::string_view block) : block_(block) {}

  // The next record, or false after the last one. Throws FormatError when a terminator lies fewer
  // than 12 bytes before the end of the block, since that record's numbers are not there.
  bool Next(BlockRecord& record);

 private:
  std::string_view block_;
  std::size_t pos_ = 0;
};

}  // namespace uydict
