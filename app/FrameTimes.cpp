/*
 * Counts times in bins of logarithmic width, and finds a percentile by adding up the counts from
 * the lowest bin until they reach its rank.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace app {

size_t FrameTimes::Bin(double ms) {
  // Written as a negation so that NaN lands in bin 0 as well, instead of reaching the cast.
  if (!(ms > kLowestMs)) return 0;
  if (ms >= kHighestMs) return kBins - 1;
  return std::min(static_cast<size_t>(std::log(ms / kLowestMs) / std::log(kGrowth)), kBins - 1);
}

void FrameTimes::Add(double ms) {
  ++counts_[Bin(ms)];
  min_ = count_ ? std::min(min_, ms) : ms;
  max_ = count_ ? std::max(max_, ms) : ms;
  ++count_;
}

double FrameTimes::Percentile(double p) const {
  if (count_ == 0) return 0.0;
  // Ranks start at 1: the median of 5 frames has rank 3 (2.5 rounded up), and p = 0 gives 1.
  const auto rank = std::clamp(static_cast<long long>(std::ceil(p * static_cast<double>(count_))), 1LL, count_);
  long long seen = 0;
  size_t bin = 0;
  while ((seen += counts_[bin]) < rank) ++bin;
  const double middle = kLowestMs * std::pow(kGrowth, static_cast<double>(bin) + 0.5);
  return std::clamp(middle, min_, max_);
}

}  // namespace app
