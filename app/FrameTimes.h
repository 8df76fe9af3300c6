#pragma once
#include <array>
#include <cstddef>

namespace app {

// Frame times in a fixed histogram, so that a run of any length holds the same memory. Bins grow
// by 1% from 1 µs to 100 s: a percentile is the middle of its bin, within 0.5% of the exact value
// there, and never outside the smallest and largest time seen. The maximum is exact.
class FrameTimes {
 public:
  void Add(double ms);
  long long Count() const { return count_; }
  // The nearest-rank percentile, p in [0, 1]; 0 before the first frame.
  double Percentile(double p) const;
  double Max() const { return count_ ? max_ : 0.0; }

 private:
  static constexpr double kLowestMs = 1e-3;
  static constexpr double kHighestMs = 1e5;
  static constexpr double kGrowth = 1.01;
  static constexpr size_t kBins = 1852;  // log(kHighestMs / kLowestMs) / log(kGrowth), rounded up

  static size_t Bin(double ms);

  std::array<long long, kBins> counts_{};
  long long count_ = 0;
  double min_ = 0.0;
  double max_ = 0.0;
};

}  // namespace app
