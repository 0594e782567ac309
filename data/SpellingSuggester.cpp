#include "data/SpellingSuggester.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <unordered_set>

#include "data/DictionaryFormat.h"
#include "platform/ns/Text.h"
#include "script/LanguageCodes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace uydict {

namespace {

// Set bits of each byte value: std::popcount is a library call without the instruction.
constexpr auto kBitCount = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>((i & 1u) + t[i >> 1]);
  return t;
}();

}  // namespace

float SpellingSuggester::ThresholdFor(std::int32_t language) {
  return language == kLanguageChinese ? kChineseThreshold : kThreshold;
}

float SpellingSuggester::Score(std::int32_t d, std::int32_t longest) {
  // Each step in the precision it has always had, so that scores at the thresholds compare alike.
  const double q = static_cast<double>(d) / static_cast<double>(longest);
  const double r = 1.0 - q;
  const float s = static_cast<float>(r);
  const double rounded = std::nearbyint(static_cast<double>(s) * 100000.0) / 100000.0;
  return static_cast<float>(rounded);
}

float SpellingSuggester::Similarity(std::u16string_view a, std::u16string_view b) {
  const auto longest = static_cast<std::int32_t>(std::max(a.size(), b.size()));
  return Score(Distance::Plain(a, b), longest);
}

std::int32_t SpellingSuggester::DistanceAllowance(std::size_t length) {
  if (length < 3) return 0;
  if (length <= 4) return 1;
  if (length <= 10) return 2;
  if (length <= 15) return 3;
  if (length <= 20) return 4;
  return 5 + static_cast<std::int32_t>((length - 21) / 5);
}

// --- Distance ----------------------------------------------------------------------------------

std::int32_t SpellingSuggester::Distance::Plain(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size();
  std::vector<std::int32_t> previous(n + 1);
  std::vector<std::int32_t> current(n + 1);
  std::iota(previous.begin(), previous.end(), 0);
  for (std::size_t j = 1; j <= b.size(); ++j) {
    current[0] = static_cast<std::int32_t>(j);
    for (std::size_t i = 1; i <= n; ++i) {
      const std::int32_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[i] = std::min({previous[i] + 1, current[i - 1] + 1, previous[i - 1] + cost});
    }
    std::swap(previous, current);
  }
  return previous[n];
}

SpellingSuggester::Distance::Distance(std::u16string_view word)
    : word_(word), bitParallel_(word.size() <= 64) {
  if (!bitParallel_) return;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t unit = word[i];
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (unit < kShortUnits) {
      short_[unit] |= bit;
    } else {
      std::size_t h = unit & 0xFFu;
      while (masks_[h] != 0 && keys_[h] != unit) h = (h + 1) & 0xFFu;
      keys_[h] = unit;
      masks_[h] |= bit;
    }
  }
}

std::uint64_t SpellingSuggester::Distance::Mask(char16_t unit) const {
  if (unit < kShortUnits) return short_[unit];
  for (std::size_t h = unit & 0xFFu;; h = (h + 1) & 0xFFu) {
    if (masks_[h] == 0) return 0;
    if (keys_[h] == unit) return masks_[h];
  }
}

std::int32_t SpellingSuggester::Distance::Run(const std::uint64_t* eqs, std::size_t n) const {
  // Hyyro's form of Myers' algorithm for the distance of whole texts: one column of the programme
  // per text unit, kept as bit vectors of the vertical differences (+1 in vp, -1 in vn), with the
  // score tracked along the last row.
  const std::size_t m = word_.size();
  std::uint64_t vp = ~std::uint64_t{0};
  std::uint64_t vn = 0;
  const unsigned top = static_cast<unsigned>(m - 1);
  auto score = static_cast<std::int32_t>(m);
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint64_t eq = eqs[j];
    const std::uint64_t xv = eq | vn;
    const std::uint64_t xh = (((eq & vp) + vp) ^ vp) | eq;
    std::uint64_t hp = vn | ~(xh | vp);
    std::uint64_t hn = vp & xh;
    score +=
        static_cast<std::int32_t>((hp >> top) & 1u) - static_cast<std::int32_t>((hn >> top) & 1u);
    // The first row is 0, 1, 2, ...: every column begins one higher than the last.
    hp = (hp << 1) | 1;
    hn <<= 1;
    vp = hn | ~(xv | hp);
    vn = hp & xv;
  }
  return score;
}

std::int32_t SpellingSuggester::Distance::To(std::u16string_view text) const {
  return Within(text, static_cast<std::int32_t>(std::max(word_.size(), text.size())));
}

std::int32_t SpellingSuggester::Distance::Within(std::u16string_view text,
                                                 std::int32_t limit) const {
  constexpr std::size_t kMaxText = 128;
  if (!bitParallel_ || text.size() > kMaxText) return Plain(word_, text);
  const std::size_t m = word_.size();
  if (m == 0) return static_cast<std::int32_t>(text.size());
  std::uint64_t eqs[kMaxText];
  // Every unit of the text that the word lacks, and every unit of the word that the text lacks,
  // takes an edit of its own: a bound that settles most hopeless candidates before the distance.
  std::uint64_t seen = 0;
  std::int32_t foreign = 0;
  for (std::size_t j = 0; j < text.size(); ++j) {
    const std::uint64_t eq = Mask(text[j]);
    eqs[j] = eq;
    seen |= eq;
    foreign += eq == 0;
  }
  if (Beyond(seen, foreign, limit)) return limit + 1;
  return Run(eqs, text.size());
}

bool SpellingSuggester::Distance::Beyond(std::uint64_t seen, std::int32_t foreign,
                                         std::int32_t limit) const {
  if (foreign > limit) return true;
  const std::size_t m = word_.size();
  const std::uint64_t all = m == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << m) - 1;
  // Counted inline: without a population-count instruction std::popcount is a library call.
  std::uint64_t missing = all & ~seen;
  missing -= (missing >> 1) & 0x5555555555555555u;
  missing = (missing & 0x3333333333333333u) + ((missing >> 2) & 0x3333333333333333u);
  missing = (missing + (missing >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<std::int32_t>((missing * 0x0101010101010101u) >> 56) > limit;
}

// --- Ranking -----------------------------------------------------------------------------------

SpellingSuggester::Ranking::Ranking(std::u16string_view word, float threshold)
    : length_(static_cast<std::int32_t>(word.size())), threshold_(threshold), distance_(word) {
  for (std::int32_t k = 0; k <= 2 * kMaxLengthDifference; ++k) {
    const std::int32_t length = length_ - kMaxLengthDifference + k;
    const std::int32_t longest = std::max(length, length_);
    std::int32_t d = -1;
    // Scores fall as the distance grows, so the first that fails ends the search.
    if (length >= kMinCandidateLength) {
      while (d < longest && Score(d + 1, longest) > threshold_) ++d;
    }
    largestKept_[k] = d;
    largestAny_ = std::max(largestAny_, d);
  }
  for (std::int32_t n = 0; n <= static_cast<std::int32_t>(2 * kShortLetters); ++n) {
    const std::int32_t difference = n - length_;
    largestByLength_[n] = std::abs(difference) > kMaxLengthDifference
                              ? -1
                              : largestKept_[difference + kMaxLengthDifference];
  }
#if defined(__SSE2__)
  shortBound_ = distance_.bitParallel_ && !word.empty();
  if (!shortBound_) return;
  std::int32_t counts[256] = {};
  for (const char16_t unit : word) ++counts[unit & 0xFFu];
  // Those held once first: their loop needs no count.
  for (const bool once : {true, false}) {
    for (std::size_t b = 0; b < 256; ++b) {
      if (counts[b] == 0 || (counts[b] == 1) != once) continue;
      std::memset(lowByte_[lowBytes_], static_cast<int>(b), kShortLetters);
      lowByteCount_[lowBytes_++] = counts[b];
    }
    if (once) singleBytes_ = lowBytes_;
  }
#endif
}

#if defined(__SSE2__)
namespace {

// A unit's low byte from its two-byte sequence: the lead's two low bits, then the continuation's
// six.
__m128i TwoByteLowBytes(__m128i v) {
  return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x0003)), 6),
                      _mm_and_si128(_mm_srli_epi16(v, 8), _mm_set1_epi16(0x003F)));
}

}  // namespace

template <std::size_t kRegisters>
[[gnu::always_inline]] inline std::int32_t SpellingSuggester::Ranking::CommonUnits(
    const __m128i (&letters)[kRegisters], std::size_t n) const {
  const auto present = static_cast<std::uint32_t>((std::uint64_t{1} << n) - 1);
  const auto matches = [&letters, present](const std::uint8_t* lowByte) {
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(lowByte));
    auto m = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(letters[0], b)));
    if constexpr (kRegisters == 2) {
      m |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(letters[1], b))) << 16;
    }
    return m & present;
  };
  std::int32_t common = 0;
  for (std::size_t k = 0; k < singleBytes_; ++k) common += matches(lowByte_[k]) != 0;
  for (std::size_t k = singleBytes_; k < lowBytes_; ++k) {
    const std::uint32_t m = matches(lowByte_[k]);
    std::int32_t count = kBitCount[m & 0xFFu] + kBitCount[(m >> 8) & 0xFFu];
    if constexpr (kRegisters == 2) count += kBitCount[(m >> 16) & 0xFFu] + kBitCount[m >> 24];
    common += std::min(count, lowByteCount_[k]);
  }
  return common;
}

[[gnu::always_inline]] inline bool SpellingSuggester::Ranking::ConsiderBounded(
    std::string_view candidate, const unsigned char* bytes, std::size_t n, bool wide,
    std::int32_t common) {
  // What is left over on the longer side needs an edit each.
  const std::int32_t largest = largestByLength_[n];
  if (std::max(static_cast<std::int32_t>(n), length_) - common > largest) return true;
  std::uint64_t eqs[2 * kShortLetters];
  for (std::size_t j = 0; j < n; ++j) {
    const unsigned unit =
        wide ? ((bytes[2 * j] & 0x1Fu) << 6) | (bytes[2 * j + 1] & 0x3Fu) : bytes[j];
    eqs[j] = distance_.short_[unit];
  }
  const std::int32_t d = distance_.Run(eqs, n);
  if (d > largest) return true;
  const float score = Score(d, std::max(static_cast<std::int32_t>(n), length_));
  if (score > threshold_) kept_.emplace_back(ns::Utf8ToUtf16(candidate), score);
  return true;
}

[[gnu::noinline]] bool SpellingSuggester::Ranking::ConsiderLongAscii(std::string_view candidate,
                                                                     const unsigned char* bytes) {
  const __m128i letters[] = {
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + kShortLetters))};
  const std::size_t n = candidate.size();
  return ConsiderBounded(candidate, bytes, n, false, CommonUnits(letters, n));
}

[[gnu::always_inline]] inline bool SpellingSuggester::Ranking::ConsiderShort(
    std::string_view candidate, std::size_t readable) {
  const std::size_t size = candidate.size();
  // A unit takes at most three bytes: a candidate with more than three times the longest length
  // kept is dropped unread.
  const auto longest = static_cast<std::size_t>(length_ + kMaxLengthDifference);
  if (size > 2 * kShortLetters) return size > 3 * longest;
  const auto* bytes = reinterpret_cast<const unsigned char*>(candidate.data());
  // Thirty-two bytes are read from the first; near the end of a block, from a copy.
  alignas(16) unsigned char copy[2 * kShortLetters];
  if (readable < sizeof copy) {
    std::memset(copy, 0, sizeof copy);
    std::memcpy(copy, bytes, size);
    bytes = copy;
  }
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + kShortLetters));
  const auto twoByte = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_packs_epi16(dictformat::TwoByteSequences(low), dictformat::TwoByteSequences(high))));
  std::size_t n;
  bool wide;
  __m128i letters[1];
  if (size % 2 == 0 && (~twoByte & ((1u << (size / 2)) - 1)) == 0) {
    n = size / 2;
    wide = true;
    letters[0] = _mm_packus_epi16(TwoByteLowBytes(low), TwoByteLowBytes(high));
  } else if (size <= kShortLetters &&
             (static_cast<unsigned>(_mm_movemask_epi8(low)) & ((1u << size) - 1)) == 0) {
    n = size;
    wide = false;
    letters[0] = low;
  } else {
    // More ASCII letters than one register holds, or letters of other widths.
    const auto ascii = static_cast<unsigned>(_mm_movemask_epi8(low)) |
                       (static_cast<unsigned>(_mm_movemask_epi8(high)) << 16);
    if ((ascii & ((std::uint64_t{1} << size) - 1)) != 0) return false;
    return size > longest || ConsiderLongAscii(candidate, bytes);
  }
  return ConsiderBounded(candidate, bytes, n, wide, CommonUnits(letters, n));
}
#else
inline bool SpellingSuggester::Ranking::ConsiderShort(std::string_view, std::size_t) {
  return false;
}
#endif

bool SpellingSuggester::Ranking::ConsiderUtf8(std::string_view candidate, std::size_t readable) {
  if (!distance_.bitParallel_) return false;
  if (shortBound_ && ConsiderShort(candidate, readable)) return true;
  // First the bounds alone, in one pass that decodes as it goes: nearly every candidate ends
  // there. Only one that passes is decoded again into the masks of the distance.
  std::uint64_t seen = 0;
  std::int32_t foreign = 0;
  std::int32_t length = 0;
  const auto* const begin = reinterpret_cast<const unsigned char*>(candidate.data());
  const auto* const end = begin + candidate.size();
  const auto* p = begin;
  if constexpr (std::endian::native == std::endian::little) {
    // Four two-byte sequences (the Arabic script's letters) at a time, and the last one to three
    // of them in one more step that reads the candidate's last eight bytes again and counts only
    // the new ones: branches that depend on a word's length would be mispredicted word by word.
    const auto count = [this, &seen, &foreign](std::uint64_t v, std::uint64_t lanes) {
      if (!dictformat::TwoByteLanes(v, lanes)) return false;
      for (int k = 0; k < 4; ++k) {
        const std::uint64_t eq = distance_.short_[dictformat::TwoByteUnit(v, k)];
        const std::uint64_t lane = (lanes >> (16 * k)) & 1u;
        seen |= eq & (0 - lane);
        foreign += static_cast<std::int32_t>(lane & (eq == 0));
      }
      return true;
    };
    // Headwords come sorted, so a candidate mostly begins with the same eight bytes as the one
    // before, often with sixteen: the counts after each such stretch are kept and taken over.
    std::size_t chunk = 0;
    bool same = true;
    for (; end - p >= 8; p += 8, length += 4, ++chunk) {
      std::uint64_t v;
      std::memcpy(&v, p, sizeof v);
      if (same && chunk < chunks_ && chunk_[chunk] == v) {
        seen = chunkSeen_[chunk];
        foreign = chunkForeign_[chunk];
        continue;
      }
      same = false;
      if (chunk == kMaxChunks || !count(v, ~std::uint64_t{0})) break;
      chunk_[chunk] = v;
      chunkSeen_[chunk] = seen;
      chunkForeign_[chunk] = foreign;
    }
    chunks_ = chunk;
    const auto rest = end - p;
    if (rest > 0 && rest < 8 && rest % 2 == 0 && end - begin >= 8) {
      std::uint64_t v;
      std::memcpy(&v, end - 8, sizeof v);
      if (count(v, ~std::uint64_t{0} << (8 * (8 - rest)))) {
        length += static_cast<std::int32_t>(rest / 2);
        p = end;
      }
    }
  }
  while (p < end) {
    char16_t unit = 0;
    if (!dictformat::DecodeShortSequence(p, end, unit)) return false;
    const std::uint64_t eq = distance_.short_[unit];  // every short sequence's unit is there
    seen |= eq;
    foreign += eq == 0;
    ++length;
  }
  const std::int32_t difference = length - length_;
  if (std::abs(difference) > kMaxLengthDifference || length < kMinCandidateLength) return true;
  const std::int32_t largest = largestKept_[difference + kMaxLengthDifference];
  if (largest < std::abs(difference) || distance_.Beyond(seen, foreign, largest)) return true;
  std::uint64_t eqs[64 + kMaxLengthDifference];
  std::size_t n = 0;
  for (const auto* q = begin; q < end; ++n) {
    char16_t unit = 0;
    dictformat::DecodeShortSequence(q, end, unit);
    eqs[n] = distance_.short_[unit];
  }
  const std::int32_t d = distance_.Run(eqs, n);
  if (d > largest) return true;
  const float score = Score(d, std::max(length, length_));
  if (score > threshold_) kept_.emplace_back(ns::Utf8ToUtf16(candidate), score);
  return true;
}

void SpellingSuggester::Ranking::Consider(std::u16string_view candidate) {
  const auto length = static_cast<std::int32_t>(candidate.size());
  const std::int32_t difference = length - length_;
  if (std::abs(difference) > kMaxLengthDifference || length < kMinCandidateLength) return;
  const std::int32_t largest = largestKept_[difference + kMaxLengthDifference];
  // The distance is at least the difference of the lengths.
  if (largest < std::abs(difference)) return;
  const std::int32_t d = distance_.Within(candidate, largest);
  if (d > largest) return;
  const float score = Score(d, std::max(length, length_));
  if (score > threshold_) kept_.emplace_back(candidate, score);
}

std::vector<std::u16string> SpellingSuggester::Ranking::Best(std::int32_t maxResults) {
  if (maxResults <= 0) return {};
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const SuggestionCandidate& a, const SuggestionCandidate& b) {
                     return a.Score() > b.Score();
                   });
  const std::size_t n = std::min(kept_.size(), static_cast<std::size_t>(maxResults));
  std::vector<std::u16string> words;
  std::unordered_set<std::u16string_view> seen;
  for (std::size_t i = 0; i < n; ++i) {
    if (seen.insert(kept_[i].Word()).second) words.push_back(kept_[i].Word());
  }
  return words;
}

std::vector<std::u16string> SpellingSuggester::Suggest(std::u16string_view word,
                                                       std::int32_t maxResults,
                                                       const PrefixEntryEnumerator& candidates,
                                                       float threshold) {
  if (word.empty()) return {};
  Ranking ranking(word, threshold);
  auto it = candidates.begin();
  if (it == candidates.end()) return {};
  if (auto& pass = it.GetCursor(); pass.HasUtf8()) {
    // The file decodes with the default decoder, so that is how the bytes are read.
    pass.VisitUtf8([&ranking](std::string_view bytes, std::size_t readable) {
      // The short path inline in the scan: it is nearly every candidate.
      if (ranking.shortBound_ && ranking.ConsiderShort(bytes, readable)) return;
      if (!ranking.ConsiderUtf8(bytes, readable)) ranking.Consider(ns::Utf8ToUtf16(bytes));
    });
  } else {
    for (; it != candidates.end(); ++it) ranking.Consider(it->Word);
  }
  return ranking.Best(maxResults);
}

// --- Closest -----------------------------------------------------------------------------------

SpellingSuggester::Closest::Closest(std::u16string_view word, std::int32_t maxResults)
    : length_(word.size()),
      maxResults_(static_cast<std::size_t>(maxResults)),
      allowance_(DistanceAllowance(word.size())),
      distance_(ns::ToUpperInvariant(word)) {}

bool SpellingSuggester::Closest::Consider(std::u16string_view candidate) {
  const std::size_t length = candidate.size();
  const std::size_t difference = length > length_ ? length - length_ : length_ - length;
  if (difference <= static_cast<std::size_t>(kMaxLengthDifference)) {
    upper_ = ns::ToUpperInvariant(candidate);
    const std::int32_t d = distance_.To(upper_);
    if (d <= allowance_) kept_.emplace_back(d, std::u16string(candidate));
  }
  return kept_.size() < maxResults_;
}

std::vector<std::u16string> SpellingSuggester::Closest::Best() {
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::u16string> words;
  for (auto& k : kept_) words.push_back(std::move(k.second));
  return words;
}

}  // namespace uydict
