#pragma once
// A headword that passed the similarity threshold, with its score, while suggestions are ranked.

#include <string>
#include <string_view>
#include <utility>

namespace uydict {

class SuggestionCandidate {
 public:
  SuggestionCandidate(std::u16string_view word, float score) : word_(word), score_(score) {}

  const std::u16string& Word() const { return word_; }
  void SetWord(std::u16string word) { word_ = std::move(word); }
  float Score() const { return score_; }
  void SetScore(float score) { score_ = score; }
  const std::u16string& ToString() const { return word_; }

  // Orders by descending score: the other's score compared with this one's (<0, 0 or >0). A NaN
  // score sorts below every number and equals another NaN.
  int CompareTo(const SuggestionCandidate& other) const;

 private:
  std::u16string word_;
  float score_;
};

}  // namespace uydict
