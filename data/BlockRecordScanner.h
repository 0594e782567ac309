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
  // blockNumber name the block in errors; file must outlive the scanner. The scan begins at
  // block offset start, which must be where a record begins (or the block's end).
  BlockRecordScanner(std::string_view block, const std::filesystem::path& file,
                     std::int32_t blockNumber, std::size_t start = 0)
      : block_(block), file_(&file), blockNumber_(blockNumber), pos_(start) {}

  // Where the block's bytes end.
  const char* End() const { return block_.data() + block_.size(); }

  // The next record, or false after the last one. Throws FormatError when a terminator lies fewer
  // than 12 bytes before the end of the block, since that record's numbers are not there.
  // Inline: scans call it once per record.
  bool Next(BlockRecord& record) {
    if (pos_ >= block_.size()) return false;
    const std::size_t at = FindTerminator();
    if (at == kNone) {
      pos_ = block_.size();
      return false;
    }
    if (block_.size() - at - 1 < static_cast<std::size_t>(dictformat::kRecordNumbersSize)) {
      ThrowCutOff();
    }
    const char* terminator = block_.data() + at;
    record.Start = static_cast<std::int32_t>(pos_);
    record.Word = block_.substr(pos_, at - pos_);
    record.DefinitionOffset = dictformat::ReadInt64(terminator + 1);
    record.DefinitionLength = dictformat::ReadInt32(terminator + 9);
    pos_ = at + static_cast<std::size_t>(dictformat::kRecordOverhead);
    return true;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kWindow = 64;

  [[noreturn]] void ThrowCutOff() const;

  // The first 0x00 at or after pos_, or kNone. The zero bytes of 64 bytes of the block at a time
  // are kept as a bit mask, so that going from one record to the next is a shift and a count of
  // trailing zeros, not a load and compare that waits for the previous record's end: records are
  // about 30 bytes, so a window serves two of them.
  std::size_t FindTerminator() {
    std::size_t offset = pos_ - base_;
    if (pos_ < base_ || offset >= kWindow) {
      Load(pos_);
      offset = 0;
    }
    std::uint64_t zeros = mask_ >> offset;
    while (zeros == 0) {
      if (block_.size() - base_ <= kWindow) return kNone;
      Load(base_ + kWindow);
      offset = 0;
      zeros = mask_;
    }
    return base_ + offset + static_cast<std::size_t>(std::countr_zero(zeros));
  }

  // The window at block offset at: bit k of mask_ tells whether byte at + k is 0x00, for the bytes
  // of the block only.
  void Load(std::size_t at) {
    base_ = at;
    const char* p = block_.data() + at;
    const std::size_t left = block_.size() - at;
#if defined(__SSE2__)
    // Near the end, from a copy padded with bytes that are not terminators.
    alignas(16) char tail[kWindow];
    if (left < kWindow) {
      std::memset(tail, 1, sizeof tail);
      std::memcpy(tail, p, left);
      p = tail;
    }
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t m = 0;
    for (std::size_t k = 0; k < kWindow; k += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      m |= static_cast<std::uint64_t>(
               static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))))
           << k;
    }
    mask_ = m;
#else
    std::uint64_t m = 0;
    const std::size_t n = left < kWindow ? left : kWindow;
    for (std::size_t k = 0; k < n; ++k) m |= static_cast<std::uint64_t>(p[k] == 0) << k;
    mask_ = m;
#endif
  }

  std::string_view block_;
  const std::filesystem::path* file_;
  std::int32_t blockNumber_;
  std::size_t pos_ = 0;
  // The window: block offset of its first byte (none loaded yet: past any position), and its
  // zero bytes.
  std::size_t base_ = kNone;
  std::uint64_t mask_ = 0;
};

}  // namespace uydict
