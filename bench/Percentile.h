#pragma once
// The percentiles that the bench programs report: the value at rank p * (n - 1), rounded to the
// nearest, of the samples in ascending order (p = 0.5 the median, 1 the largest); 0 for none.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace uydict::bench {

inline double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(i, samples.size() - 1)];
}

}  // namespace uydict::bench
