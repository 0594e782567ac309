#pragma once
// The fixed facts of the three-file dictionary format, shared by the reader (DictionaryFile) and the
// writer in tools/. A dictionary is named by its headword file; the other two files lie beside it
// with the same name and their own extension:
//   <name>.dic  headwords: blocks of records, word bytes, 0x00, int64 definition offset, int32 length
//   <name>.def  definitions: one key byte, then the UTF-8 text with every byte XORed with the key
//   <name>.idx  block index: per block an int32 offset into .dic and the int32 byte length of the
//               block's first word
// All integers are little-endian two's complement.

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace uydict::dictformat {

inline constexpr std::string_view kHeadwordExtension = ".dic";
inline constexpr std::string_view kDefinitionsExtension = ".def";
inline constexpr std::string_view kIndexExtension = ".idx";

// The definitions or index file of the dictionary whose headword file is headwordPath: same folder,
// the headword file's name without its extension, then the given extension.
inline std::filesystem::path SiblingPath(const std::filesystem::path& headwordPath,
                                         std::string_view extension) {
  return std::filesystem::path(headwordPath).replace_extension(extension);
}

// One index record: Offset, then Length.
inline constexpr std::int64_t kIndexRecordSize = 8;
// What follows a headword's bytes in its record: the terminator and the two numbers.
inline constexpr std::int64_t kRecordOverhead = 13;
// The bytes after the terminator.
inline constexpr std::int64_t kRecordNumbersSize = 12;

// One load on a little-endian machine: every record of a scanned block is read through these.
template <typename Int>
Int ReadLittleEndian(const char* p) {
  using Unsigned = std::make_unsigned_t<Int>;
  Unsigned v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    for (int i = static_cast<int>(sizeof v) - 1; i >= 0; --i) {
      v = static_cast<Unsigned>((v << 8) | static_cast<unsigned char>(p[i]));
    }
  }
  return static_cast<Int>(v);
}

inline std::int32_t ReadInt32(const char* p) { return ReadLittleEndian<std::int32_t>(p); }
inline std::int64_t ReadInt64(const char* p) { return ReadLittleEndian<std::int64_t>(p); }

// Headwords are UTF-8, nearly all of it one- and two-byte sequences (ASCII, Arabic script, Latin,
// Cyrillic). Decodes one such sequence at p and advances p; false, leaving p, for anything else
// (three- and four-byte sequences, invalid bytes), which the full decoder handles.
inline bool DecodeShortSequence(const unsigned char*& p, const unsigned char* end, char16_t& unit) {
  const unsigned b = *p;
  if (b < 0x80) {
    unit = static_cast<char16_t>(b);
    ++p;
    return true;
  }
  if (b - 0xC2u <= 0xDFu - 0xC2u && end - p >= 2 && (p[1] & 0xC0u) == 0x80u) {
    unit = static_cast<char16_t>(((b & 0x1Fu) << 6) | (p[1] & 0x3Fu));
    p += 2;
    return true;
  }
  return false;
}

// Eight bytes at a time: whether each 16-bit lane of v (little-endian: a lead byte, then its
// continuation) that lanes selects is a two-byte sequence, and the unit of one such lane.
inline bool TwoByteLanes(std::uint64_t v, std::uint64_t lanes = ~std::uint64_t{0}) {
  constexpr std::uint64_t kForm = 0xC0E0C0E0C0E0C0E0u;
  constexpr std::uint64_t kTwoByte = 0x80C080C080C080C0u;
  constexpr std::uint64_t kLaneTop = 0x8000800080008000u;
  // Lead bytes C0 and C1 would be overlong: some of bits 1 to 4 must be set.
  const std::uint64_t leads = v & 0x001E001E001E001Eu & lanes;
  return (v & kForm & lanes) == (kTwoByte & lanes) &&
         (((leads + 0x7FFF7FFF7FFF7FFFu) | leads) & kLaneTop & lanes) == (kLaneTop & lanes);
}

#if defined(__SSE2__)
// Each 16-bit lane all ones where it holds a lead byte C2-DF, then a continuation byte (as
// TwoByteLanes), else zero.
inline __m128i TwoByteSequences(__m128i v) {
  const __m128i form = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xC0E0))),
                                       _mm_set1_epi16(static_cast<short>(0x80C0)));
  const __m128i overlong =
      _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001E)), _mm_setzero_si128());
  return _mm_andnot_si128(overlong, form);
}
#endif

inline char16_t TwoByteUnit(std::uint64_t v, int lane) {
  const auto pair = static_cast<unsigned>(v >> (16 * lane));
  return static_cast<char16_t>(((pair & 0x1Fu) << 6) | ((pair >> 8) & 0x3Fu));
}

template <typename Out>
void AppendInt32(Out& out, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i, v >>= 8) out.push_back(static_cast<char>(v & 0xFF));
}

template <typename Out>
void AppendInt64(Out& out, std::int64_t value) {
  auto v = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, v >>= 8) out.push_back(static_cast<char>(v & 0xFF));
}

}  // namespace uydict::dictformat
