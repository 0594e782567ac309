#pragma once
// Finds the records of one headword block by scanning for terminators. The block holds nothing but
// records end to end; trailing bytes without a terminator are no record and are ignored.

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/DictionaryFormat.h"

namespace uydict {

struct BlockRecord {
  std::int32_t Start = 0;  // the record's offset inside its block
  std::string_view Word;   // the headword's UTF-8 bytes, without the terminator
  std::int64_t DefinitionOffset = 0;
  std::int32_t DefinitionLength = 0;
};

class BlockRecordScanner {
 public:
  // The block must be shorter than 2^31 bytes (DictionaryFile refuses longer ones). file and
  // blockNumber name the block in errors; file must outlive the scanner.
  BlockRecordScanner(std::string_view block, const std::filesystem::path& file,
                     std::int32_t blockNumber)
      : block_(block), file_(&file), blockNumber_(blockNumber) {}

  // Where the block's bytes end.
  const char* End() const { return block_.data() + block_.size(); }

  // The next record, or false after the last one. Throws FormatError when a terminator lies fewer
  // than 12 bytes before the end of the block, since that record's numbers are not there.
  // Inline: scans call it once per record.
  bool Next(BlockRecord& record) {
    if (pos_ >= block_.size()) return false;
    const char* begin = block_.data();
    const char* terminator = FindTerminator(begin + pos_, begin + block_.size());
    if (!terminator) {
      pos_ = block_.size();
      return false;
    }
    const auto at = static_cast<std::size_t>(terminator - begin);
    if (block_.size() - at - 1 < static_cast<std::size_t>(dictformat::kRecordNumbersSize)) {
      ThrowCutOff();
    }
    record.Start = static_cast<std::int32_t>(pos_);
    record.Word = block_.substr(pos_, at - pos_);
    record.DefinitionOffset = dictformat::ReadInt64(terminator + 1);
    record.DefinitionLength = dictformat::ReadInt32(terminator + 9);
    pos_ = at + static_cast<std::size_t>(dictformat::kRecordOverhead);
    return true;
  }

 private:
  [[noreturn]] void ThrowCutOff() const;

  // The first 0x00 in [p, end), or null. Headwords are short: vector compares inline beat a
  // call to memchr.
  static const char* FindTerminator(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Nearly every headword ends within 32 bytes: both halves at once, so that a word's length
    // decides no branch (a mispredicted one costs more than the second compare).
    if (end - p >= 32) {
      const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      const auto found =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
          (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16);
      if (found != 0) return p + std::countr_zero(found);
      p += 32;
    }
    for (; end - p >= 16; p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
      if (found != 0) return p + std::countr_zero(found);
    }
#endif
    for (; p < end; ++p) {
      if (*p == 0) return p;
    }
    return nullptr;
  }

  std::string_view block_;
  const std::filesystem::path* file_;
  std::int32_t blockNumber_;
  std::size_t pos_ = 0;
};

}  // namespace uydict
