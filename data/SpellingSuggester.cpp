#include "data/SpellingSuggester.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <unordered_set>

#include "platform/ns/Text.h"
#include "script/LanguageCodes.h"

namespace uydict {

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
    std::size_t h = word[i] & 0xFFu;
    while (masks_[h] != 0 && keys_[h] != word[i]) h = (h + 1) & 0xFFu;
    keys_[h] = word[i];
    masks_[h] |= std::uint64_t{1} << i;
  }
}

std::uint64_t SpellingSuggester::Distance::Mask(char16_t unit) const {
  for (std::size_t h = unit & 0xFFu;; h = (h + 1) & 0xFFu) {
    if (masks_[h] == 0) return 0;
    if (keys_[h] == unit) return masks_[h];
  }
}

std::int32_t SpellingSuggester::Distance::To(std::u16string_view text) const {
  if (!bitParallel_) return Plain(word_, text);
  const std::size_t m = word_.size();
  if (m == 0) return static_cast<std::int32_t>(text.size());
  // Hyyro's form of Myers' algorithm for the distance of whole texts: one column of the programme
  // per text unit, kept as bit vectors of the vertical differences (+1 in vp, -1 in vn), with the
  // score tracked down the last row.
  std::uint64_t vp = ~std::uint64_t{0};
  std::uint64_t vn = 0;
  const std::uint64_t last = std::uint64_t{1} << (m - 1);
  auto score = static_cast<std::int32_t>(m);
  for (const char16_t unit : text) {
    const std::uint64_t eq = Mask(unit);
    const std::uint64_t xv = eq | vn;
    const std::uint64_t xh = (((eq & vp) + vp) ^ vp) | eq;
    std::uint64_t hp = vn | ~(xh | vp);
    std::uint64_t hn = vp & xh;
    if (hp & last) {
      ++score;
    } else if (hn & last) {
      --score;
    }
    // The first row is 0, 1, 2, ...: every column begins one higher than the last.
    hp = (hp << 1) | 1;
    hn <<= 1;
    vp = hn | ~(xv | hp);
    vn = hp & xv;
  }
  return score;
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
  }
}

void SpellingSuggester::Ranking::Consider(std::u16string_view candidate) {
  const auto length = static_cast<std::int32_t>(candidate.size());
  const std::int32_t difference = length - length_;
  if (std::abs(difference) > kMaxLengthDifference || length < kMinCandidateLength) return;
  const std::int32_t largest = largestKept_[difference + kMaxLengthDifference];
  // The distance is at least the difference of the lengths.
  if (largest < std::abs(difference)) return;
  const std::int32_t d = distance_.To(candidate);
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
