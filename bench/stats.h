#pragma once
// Medians and quartiles of the bench's samples, and the ratios of paired samples: each round
// runs every subject once, so a ratio is taken within a round, where the machine's drift
// weighs on both alike.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// A sample that was not taken (a timeout): left out of every figure.
inline constexpr double kNoSample = -1;

struct Spread {
  double median = 0;
  double lower = 0;  // first quartile
  double upper = 0;  // third quartile
  std::size_t count = 0;
};

// The quartiles by linear interpolation between the sorted samples.
inline Spread Quartiles(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }),
               values.end());
  Spread spread;
  spread.count = values.size();
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) {
    const double position = fraction * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
  };
  spread.median = at(0.5);
  spread.lower = at(0.25);
  spread.upper = at(0.75);
  return spread;
}

// subject[i] / baseline[i] wherever both were taken.
inline std::vector<double> PairedRatios(const std::vector<double>& subject,
                                        const std::vector<double>& baseline) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(subject.size(), baseline.size()); ++i) {
    if (subject[i] > 0 && baseline[i] > 0) ratios.push_back(subject[i] / baseline[i]);
  }
  return ratios;
}

// A goal of "at most `goal` times the baseline" is met when the whole middle half of the
// paired ratios lies at or below it, missed when all of it lies above, and otherwise
// undecided: the goal lies inside the spread of the measure.
inline const char* Verdict(const Spread& ratio, double goal) {
  if (ratio.count == 0) return "NOT MEASURED";
  if (ratio.upper <= goal) return "met";
  if (ratio.lower > goal) return "MISSED";
  return "undecided";
}

}  // namespace bench
