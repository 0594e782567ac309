#include "data/ShortSequenceDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "data/DictionaryFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Whole chunks of sixteen bytes take SSSE3's byte shuffle, SSE4.1 and POPCNT, which the build's
// baseline does not assume: that path is compiled for them alone and taken only where the
// processor has them.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define UYDICT_CHUNKS 1
#include <smmintrin.h>
#include <tmmintrin.h>
#else
#define UYDICT_CHUNKS 0
#endif

namespace uydict {
namespace {

#if UYDICT_CHUNKS
const bool kChunks = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1") &&
         __builtin_cpu_supports("popcnt");
}();

// For each set of 16-bit lanes to keep (bit k: lane k), the byte shuffle that moves them to the
// front in their order.
constexpr auto kCompaction = [] {
  std::array<std::array<std::uint8_t, 16>, 256> table{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned at = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((keep >> lane) & 1u) {
        table[keep][at++] = static_cast<std::uint8_t>(2 * lane);
        table[keep][at++] = static_cast<std::uint8_t>(2 * lane + 1);
      }
    }
    for (; at < 16; ++at) table[keep][at] = 0x80;  // zero
  }
  return table;
}();

// Lane k of pairs holds byte k of a chunk, then byte k + 1. Stores the unit of every lane whose
// byte begins a character (bit k of starts), in order, at o, and returns the end of them: the
// byte itself for ASCII, else the letter of the two-byte sequence. Eight units are written.
__attribute__((target("ssse3,sse4.1,popcnt"))) inline char16_t* StoreUnits(__m128i pairs,
                                                                         unsigned starts,
                                                                         char16_t* o) {
  const __m128i letter =
      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(pairs, _mm_set1_epi16(0x001F)), 6),
                   _mm_and_si128(_mm_srli_epi16(pairs, 8), _mm_set1_epi16(0x003F)));
  const __m128i ascii = _mm_and_si128(pairs, _mm_set1_epi16(0x00FF));
  // All ones in the lanes whose byte has its top bit set.
  const __m128i lead = _mm_srai_epi16(_mm_slli_epi16(pairs, 8), 15);
  const __m128i units = _mm_blendv_epi8(ascii, letter, lead);
  const __m128i order =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kCompaction[starts].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(units, order));
  return o + std::popcount(starts);
}

// Sixteen bytes at a time, each chunk at a fixed step from the last, so that no chunk waits for
// the one before it: as long as every byte of a chunk is ASCII or part of a two-byte sequence, the
// units of the characters that begin in it are decoded (one that begins at its last byte takes
// the next chunk's first). Stops at the first chunk that holds anything else. The last sixteen
// bytes or fewer are a chunk of their own when the slack lets seventeen bytes be loaded from its
// start (the places past the end take no part); else the caller's loop decodes them.
template <bool Keyed>
__attribute__((target("ssse3,sse4.1,popcnt"))) ShortSequenceDecoder::Result DecodeChunks(
    const unsigned char* p, const unsigned char* end, std::size_t slack, unsigned char key,
    char16_t* o) {
  const __m128i scramble = _mm_set1_epi8(static_cast<char>(key));
  // Whether the chunk's first byte continues the last chunk's last letter.
  unsigned carried = 0;
  for (;;) {
    const std::ptrdiff_t left = end - p;
    // The chunk's places in the text, and those whose next byte is in it too.
    unsigned inside = 0xFFFFu;
    unsigned nextInside = 0xFFFFu;
    if (left <= 16) {
      if (left <= 0 || static_cast<std::size_t>(left) + slack < 17) break;
      inside = (1u << left) - 1;
      nextInside = inside >> 1;
    }
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    if constexpr (Keyed) {
      bytes = _mm_xor_si128(bytes, scramble);
      next = _mm_xor_si128(next, scramble);
    }
    // As signed bytes: continuations 0x80-0xBF lie below -64, leads 0xC2-0xDF from -62 to -33.
    const __m128i below = _mm_set1_epi8(-64);
    const auto continuation =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, below)));
    const auto followed = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(next, below)));
    const auto leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-63)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(-32)))));
    const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(bytes)) ^ 0xFFFFu;
    // Every lead is followed by a continuation and every continuation follows a lead; a lead at
    // the text's last byte is cut off.
    if (((ascii | leads | continuation) & inside) != inside ||
        (leads & inside) != (followed & nextInside) || (continuation & 1u) != carried) {
      break;
    }
    const unsigned starts = ~continuation & inside;
    o = StoreUnits(_mm_unpacklo_epi8(bytes, next), starts & 0xFFu, o);
    o = StoreUnits(_mm_unpackhi_epi8(bytes, next), (starts >> 8) & 0xFFu, o);
    if (left <= 16) return {end, o};
    carried = leads >> 15;
    p += 16;
  }
  // That continuation has been decoded with its letter.
  return {p + carried, o};
}
#endif

// The chunks where the processor takes them, then a run at a time from where they stopped.
template <bool Keyed>
ShortSequenceDecoder::Result DecodeRun(const unsigned char* p, const unsigned char* end,
                                       std::size_t slack, unsigned char key, char16_t* o) {
#if UYDICT_CHUNKS
  if (kChunks && end > p && static_cast<std::size_t>(end - p) + slack > 16) {
    std::tie(p, o) = DecodeChunks<Keyed>(p, end, slack, key, o);
  }
#endif
#if defined(__SSE2__)
  const __m128i key16 = _mm_set1_epi8(static_cast<char>(key));
#endif
  const std::uint64_t key8 = std::uint64_t{key} * 0x0101010101010101u;
  while (p < end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: the two-byte letters (Arabic script) up to the first other
    // sequence, else the ASCII bytes up to the first other byte, so that a definition's words and
    // the blanks between them take an iteration each. All sixteen or eight units are stored
    // (o has a unit for every byte, and never more units than bytes have been read) and as
    // many kept as were decoded.
    if (end - p >= 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if constexpr (Keyed) v = _mm_xor_si128(v, key16);
      const auto wide = static_cast<unsigned>(_mm_movemask_epi8(v));
      const auto lanes = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_packs_epi16(dictformat::TwoByteSequences(v), _mm_setzero_si128())));
      if (const auto letters = static_cast<unsigned>(std::countr_one(lanes & 0xFFu))) {
        const __m128i units =
            _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x001F)), 6),
                         _mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi16(0x003F)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), units);
        o += letters;
        p += 2 * letters;
        continue;
      }
      if (const auto ascii = static_cast<unsigned>(std::countr_zero(wide | 0x10000u))) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
        o += ascii;
        p += ascii;
        continue;
      }
    }
#endif
    // Four Arabic-script letters at a time where they come in a row.
    if constexpr (std::endian::native == std::endian::little) {
      if (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        if constexpr (Keyed) v ^= key8;
        if (dictformat::TwoByteLanes(v)) {
          for (int k = 0; k < 4; ++k) o[k] = dictformat::TwoByteUnit(v, k);
          o += 4;
          p += 8;
          continue;
        }
      }
    }
    if constexpr (Keyed) {
      // A short sequence is at most two bytes: those unscrambled, then decoded.
      const unsigned char pair[2] = {static_cast<unsigned char>(p[0] ^ key),
                                     static_cast<unsigned char>(end - p >= 2 ? p[1] ^ key : 0)};
      const unsigned char* q = pair;
      const unsigned char* const pairEnd = pair + std::min<std::ptrdiff_t>(end - p, 2);
      if (!dictformat::DecodeShortSequence(q, pairEnd, *o)) break;
      p += q - pair;
    } else {
      if (!dictformat::DecodeShortSequence(p, end, *o)) break;
    }
    ++o;
  }
  return {p, o};
}

}  // namespace

ShortSequenceDecoder::Result ShortSequenceDecoder::Decode(const unsigned char* p,
                                                          const unsigned char* end, char16_t* o,
                                                          std::size_t slack) {
  return DecodeRun<false>(p, end, slack, 0, o);
}

ShortSequenceDecoder::Result ShortSequenceDecoder::DecodeUnscrambled(const unsigned char* p,
                                                                     const unsigned char* end,
                                                                     unsigned char key, char16_t* o,
                                                                     std::size_t slack) {
  return DecodeRun<true>(p, end, slack, key, o);
}

}  // namespace uydict
