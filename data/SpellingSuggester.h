#pragma once
// Spelling suggestions: candidates within four code units of the word's length are scored with an
// edit-distance similarity and those above a threshold are returned, best first.
//
// The similarity of two texts is 1 - d / L, where d is their Levenshtein distance in UTF-16 code
// units (case-sensitive, ordinal) and L the longer length, taken to single precision and then
// rounded to five decimals with ties to even. Suggest scores with a bit-parallel distance that
// gives the same d as the two-row one (words longer than 64 units fall back to the two-row one),
// and only after lower bounds of d, cheaper to take, have left the candidate a chance.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/DictEntry.h"
#include "data/PrefixEntryEnumerator.h"
#include "data/SuggestionCandidate.h"

namespace uydict {

class SpellingSuggester {
 public:
  // The vowels of the on-screen keyboard, and the letter that every word beginning with one of
  // them is written with in front.
  static constexpr std::u16string_view kLetterSet =
      u"\u0627\u06D5\u0648\u06C7\u06C6\u06C8\u06D0\u0649";
  static constexpr std::u16string_view kPrefixLetter = u"\u0626";
  static constexpr float kChineseThreshold = 0.5f;
  // 0.589999973773956 in single precision: a score of 0.59 is not above it, one of 0.6 is.
  static constexpr float kThreshold = 0.59f;
  static constexpr std::int32_t kMaxLengthDifference = 4;
  static constexpr std::int32_t kMinCandidateLength = 2;

  // The threshold for a language code: 0.5 for Chinese, 0.59 for every other language.
  static float ThresholdFor(std::int32_t language);

  // The similarity of a and b in [0, 1], computed with the two-row distance. Not both empty.
  static float Similarity(std::u16string_view a, std::u16string_view b);

  // At most maxResults of the candidates (texts or DictEntry values), best first: every candidate
  // of length 2 or more within 4 units of word's length whose similarity to word is above
  // threshold, sorted by score with equal scores in the candidates' order, the best maxResults
  // taken, and then each repeated word dropped after its first time. The whole sequence is
  // consumed; nothing for an empty word.
  template <typename Candidates>
  requires(!std::same_as<std::remove_cvref_t<Candidates>, PrefixEntryEnumerator>) static std::
      vector<std::u16string> Suggest(std::u16string_view word, std::int32_t maxResults,
                                     Candidates&& candidates, float threshold) {
    if (word.empty()) return {};
    Ranking ranking(word, threshold);
    for (const auto& c : candidates) ranking.Consider(TextOf(c));
    return ranking.Best(maxResults);
  }
  // The same for headwords read from a dictionary: scored from their UTF-8 bytes where it can be,
  // without decoding the ones that do not pass.
  static std::vector<std::u16string> Suggest(std::u16string_view word, std::int32_t maxResults,
                                             const PrefixEntryEnumerator& candidates,
                                             float threshold);

  // A plainer routine: the first maxResults candidates (in their order) within 4 units of word's
  // length whose distance to word, both upper-cased, is within an allowance that grows with word's
  // length, sorted by distance (equal distances in their order). Nothing for words under 2 units.
  template <typename Candidates>
  static std::vector<std::u16string> SuggestByDistance(std::u16string_view word,
                                                       std::int32_t maxResults,
                                                       Candidates&& candidates) {
    if (word.size() < 2 || maxResults <= 0) return {};
    Closest closest(word, maxResults);
    for (const auto& c : candidates) {
      if (!closest.Consider(TextOf(c))) break;
    }
    return closest.Best();
  }

  // The allowance of SuggestByDistance: 0 below 3 units, 1 for 3 or 4, 2 for 5 to 10, 3 for 11 to
  // 15, 4 for 16 to 20, and one more for each further 5 units.
  static std::int32_t DistanceAllowance(std::size_t length);

  class Ranking;

  // The Levenshtein distance to one text from many: the word is prepared once.
  class Distance {
   public:
    // Two rows of the dynamic programme, for one pair.
    static std::int32_t Plain(std::u16string_view a, std::u16string_view b);

    explicit Distance(std::u16string_view word);
    std::int32_t To(std::u16string_view text) const;
    // The distance when it is at most limit, else some number above limit (found sooner).
    std::int32_t Within(std::u16string_view text, std::int32_t limit) const;

   private:
    friend class SpellingSuggester::Ranking;
    std::uint64_t Mask(char16_t unit) const;
    // The bit-parallel distance of the text whose units have the given masks.
    std::int32_t Run(const std::uint64_t* eqs, std::size_t n) const;
    // What a text whose masks are given can no longer do: more than limit edits.
    bool Beyond(std::uint64_t seen, std::int32_t foreign, std::int32_t limit) const;

    std::u16string word_;
    bool bitParallel_;
    // Per code unit of the word, the bits of the positions that hold it: a straight table for the
    // units of one- and two-byte UTF-8 (U+0000-U+07FF: Latin, Cyrillic, Arabic script), and an
    // open-addressed table keyed by the low byte for any other unit (a word has at most 64
    // distinct units, so it stays sparse).
    static constexpr char16_t kShortUnits = 0x800;
    std::uint64_t short_[kShortUnits] = {};
    char16_t keys_[256] = {};
    std::uint64_t masks_[256] = {};
  };

  // The candidates kept by Suggest.
  class Ranking {
   public:
    Ranking(std::u16string_view word, float threshold);
    void Consider(std::u16string_view candidate);
    // The same for a candidate given as UTF-8; false, having done nothing, when it holds more than
    // one- and two-byte sequences (decode it and use Consider). readable is how many bytes from
    // the candidate's first one may be read, when that is more than its size.
    bool ConsiderUtf8(std::string_view candidate, std::size_t readable = 0);
    std::vector<std::u16string> Best(std::int32_t maxResults);

   private:
    friend class SpellingSuggester;  // Suggest's scan calls ConsiderShort itself

    // ConsiderUtf8 for a candidate of at most 16 two-byte sequences or 32 ASCII letters: its
    // letters side by side in vector registers, bounded against the word letter by letter at
    // once. false when the candidate is not such a one.
    bool ConsiderShort(std::string_view candidate, std::size_t readable);
#if defined(__SSE2__)
    // How many units of the word the first n letters of the registers hold, counted with
    // repeats, as far as low bytes tell.
    template <std::size_t kRegisters>
    std::int32_t CommonUnits(const __m128i (&letters)[kRegisters], std::size_t n) const;
    bool ConsiderLongAscii(std::string_view candidate, const unsigned char* bytes);
    // The rest of ConsiderShort, for a candidate of n letters (two bytes each when wide) that
    // shares common units with the word.
    bool ConsiderBounded(std::string_view candidate, const unsigned char* bytes, std::size_t n,
                         bool wide, std::int32_t common);
#endif

    std::int32_t length_;
    float threshold_;
    Distance distance_;
    // Short candidates are bounded by the bag distance of their units' low bytes, a lower bound
    // of the edit distance that needs no decoding: the word's distinct low bytes, those it holds
    // once first, each repeated across sixteen bytes, with how often the word holds it.
    static constexpr std::size_t kShortLetters = 16;
    bool shortBound_ = false;
    std::size_t singleBytes_ = 0;
    std::size_t lowBytes_ = 0;
    alignas(16) std::uint8_t lowByte_[64][kShortLetters] = {};
    std::int32_t lowByteCount_[64] = {};
    // By candidate length up to 2 * kShortLetters, the largest distance kept (-1 for none, also
    // where the length filter drops the candidate).
    std::int32_t largestByLength_[2 * kShortLetters + 1];
    // For each candidate length from length_ - 4 to length_ + 4, the largest distance whose score
    // is above the threshold (-1 for none), so hopeless candidates cost no distance at all.
    std::int32_t largestKept_[2 * kMaxLengthDifference + 1];
    std::int32_t largestAny_ = -1;
    std::vector<SuggestionCandidate> kept_;
    // The previous UTF-8 candidate's first chunks of eight bytes (four letters each), and what was
    // counted up to the end of each.
    static constexpr std::size_t kMaxChunks = 16;
    std::size_t chunks_ = 0;
    std::uint64_t chunk_[kMaxChunks] = {};
    std::uint64_t chunkSeen_[kMaxChunks] = {};
    std::int32_t chunkForeign_[kMaxChunks] = {};
  };

  // The candidates kept by SuggestByDistance.
  class Closest {
   public:
    Closest(std::u16string_view word, std::int32_t maxResults);
    // false once maxResults candidates are kept.
    bool Consider(std::u16string_view candidate);
    std::vector<std::u16string> Best();

   private:
    std::size_t length_;
    std::size_t maxResults_;
    std::int32_t allowance_;
    Distance distance_;
    std::u16string upper_;
    std::vector<std::pair<std::int32_t, std::u16string>> kept_;
  };

  // The similarity of two texts at distance d whose longer length is longest (not 0).
  static float Score(std::int32_t d, std::int32_t longest);

 private:
  static std::u16string_view TextOf(std::u16string_view text) { return text; }
  static std::u16string_view TextOf(const DictEntry& entry) { return entry.Word; }
};

}  // namespace uydict
