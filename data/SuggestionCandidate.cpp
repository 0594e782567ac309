/*
 * Orders suggestion candidates by descending score, with NaN scores last.
 */
#include "data/SuggestionCandidate.h"

#include <cmath>

namespace uydict {

int SuggestionCandidate::CompareTo(const SuggestionCandidate& other) const {
  const float a = other.score_;
  const float b = score_;
  // Other's score lower, e.g. 0.6 against 0.8: this sorts first.
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // At least one NaN.
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  return 1;
}

}  // namespace uydict
