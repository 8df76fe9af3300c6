/*
 * Feeds the same samples to app::FrameTimes and to an exact sort-based percentile, then compares
 * the two. Count and maximum must match exactly, while a percentile may be off by a small relative
 * error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/FrameTimes.h"

namespace {

double ExactPercentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  // Nearest rank, counted from 1: for three values p 0.5 gives ceil(1.5) = 2, the middle one. The
  // clamp lifts p 0 to rank 1; `values` must not be empty.
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

TEST(FrameTimesTest, PercentilesStayWithinHalfAPercentAndTheMaximumIsExact) {
  std::mt19937 random(3);
  std::lognormal_distribution<double> typical(0.5, 0.6);
  struct Case {
    const char* what;
    std::vector<double> ms;
  };
  std::vector<double> spread, spikes, tiny;
  for (int i = 0; i < 20000; ++i) spread.push_back(typical(random));
  // Ten of 1000 are slow, so p 0.99 is rank 990, still 1.25, and only p 1 reaches a spike, 1249.
  for (int i = 0; i < 1000; ++i) spikes.push_back(i % 100 == 99 ? 250.0 + i : 1.25);
  for (int i = 0; i < 100; ++i) tiny.push_back(1e-4 * (i + 1));
  const Case cases[] = {
      {"one frame", {7.3}},
      {"typical frames", spread},
      {"rare spikes", spikes},
      {"below a microsecond", tiny},
      {"beyond the largest bin", {2e5, 3e5, 1.0}},
  };
  for (const Case& c : cases) {
    app::FrameTimes times;
    for (const double ms : c.ms) times.Add(ms);
    EXPECT_EQ(times.Count(), static_cast<long long>(c.ms.size())) << c.what;
    EXPECT_EQ(times.Max(), *std::max_element(c.ms.begin(), c.ms.end())) << c.what;
    for (const double p : {0.0, 0.5, 0.99, 1.0}) {
      const double exact = ExactPercentile(c.ms, p);
      const double got = times.Percentile(p);
      // Out here only the smallest and largest samples bound the result.
      const bool outsideTheBins = exact < 1e-3 || exact >= 1e5;
      if (!outsideTheBins) {
        EXPECT_NEAR(got, exact, exact * 0.005) << c.what << " p" << p;
      }
      EXPECT_GE(got, *std::min_element(c.ms.begin(), c.ms.end())) << c.what;
      EXPECT_LE(got, times.Max()) << c.what;
    }
  }
}

TEST(FrameTimesTest, NothingMeasuredReadsAsZero) {
  const app::FrameTimes times;
  EXPECT_EQ(times.Percentile(0.5), 0.0);
  EXPECT_EQ(times.Max(), 0.0);
}

}  // namespace
