#pragma once
// The suggestion steps written as plainly as they can be: every candidate scored with the two-row
// similarity, a stable sort, the best maxResults, repeated words dropped. The tests and the
// benchmark hold the fast ranking to it: the lists must be identical. The benchmark's careful
// peer gives its own scoring (score(word, candidate), any score at or below the threshold for
// one it drops) and keeps the rest, so that its lists are made the same way.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/DictionaryFile.h"
#include "data/SpellingSuggester.h"

namespace uydict::testing {

inline float PlainScore(std::u16string_view word, std::u16string_view candidate) {
  return SpellingSuggester::Similarity(word, candidate);
}

template <typename Entries, typename Score = float (*)(std::u16string_view, std::u16string_view)>
std::vector<std::u16string> PlainSuggest(std::u16string_view word, std::int32_t maxResults,
                                         const Entries& candidates, float threshold,
                                         Score&& score = &PlainScore) {
  if (word.empty()) return {};
  std::vector<std::pair<std::u16string, float>> kept;
  for (const auto& c : candidates) {
    const std::u16string_view text = c.Word;
    const auto difference =
        static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(word.size());
    if (std::abs(difference) > SpellingSuggester::kMaxLengthDifference) continue;
    if (text.size() < static_cast<std::size_t>(SpellingSuggester::kMinCandidateLength)) continue;
    const float s = score(word, text);
    if (s > threshold) kept.emplace_back(std::u16string(text), s);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (maxResults < 0) maxResults = 0;
  kept.resize(std::min(kept.size(), static_cast<std::size_t>(maxResults)));
  std::vector<std::u16string> words;
  for (auto& k : kept) {
    if (std::find(words.begin(), words.end(), k.first) == words.end()) words.push_back(k.first);
  }
  return words;
}

// DictionaryFile::SuggestSpellings with the plain ranking: the same candidates, read the same way.
template <typename Score = float (*)(std::u16string_view, std::u16string_view)>
std::vector<std::u16string> PlainSuggestSpellings(const DictionaryFile& file,
                                                  std::u16string_view word, std::int32_t maxResults,
                                                  std::int32_t language,
                                                  Score&& score = &PlainScore) {
  const auto candidates = file.SpellingCandidates(word);
  if (!candidates) return {};
  return PlainSuggest(candidates->first, maxResults, candidates->second,
                      SpellingSuggester::ThresholdFor(language), score);
}

}  // namespace uydict::testing
