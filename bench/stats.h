#pragma once
// Medians and quartiles of the bench's samples, the ratios of paired samples and the
// uncertainty of their median. Each round runs every subject once, so a ratio is taken within
// a round, where the machine's drift weighs on both alike; the bootstrap resamples whole
// rounds, so that what a round shares stays together.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// The value at `fraction` of the sorted, non-empty values, by linear interpolation.
inline double SortedQuantile(const std::vector<double>& sorted, double fraction) {
  const double position = fraction * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (position - static_cast<double>(below));
}

inline std::vector<double> TakenSorted(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }),
               values.end());
  std::sort(values.begin(), values.end());
  return values;
}

// The quartiles by linear interpolation between the sorted samples.
inline Spread Quartiles(std::vector<double> values) {
  values = TakenSorted(std::move(values));
  Spread spread;
  spread.count = values.size();
  if (values.empty()) return spread;
  spread.median = SortedQuantile(values, 0.5);
  spread.lower = SortedQuantile(values, 0.25);
  spread.upper = SortedQuantile(values, 0.75);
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

// The samples of a round taken in several parts (the navigation's three steps) as one sample
// of the round: their sum, or no sample when any part was not taken.
inline std::vector<double> RoundSums(const std::vector<double>& parts, std::size_t perRound) {
  std::vector<double> sums;
  for (std::size_t start = 0; start + perRound <= parts.size(); start += perRound) {
    double sum = 0;
    for (std::size_t i = start; i < start + perRound && sum >= 0; ++i) {
      sum = parts[i] < 0 ? kNoSample : sum + parts[i];
    }
    sums.push_back(sum);
  }
  return sums;
}

// A small generator of its own (splitmix64), so that a seed gives the same resamples on
// every machine and in every build.
class Resampler {
 public:
  explicit Resampler(std::uint64_t seed) : state_(seed) {}
  std::size_t Below(std::size_t bound) {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::size_t>(z % bound);
  }

 private:
  std::uint64_t state_;
};

inline constexpr int kResamples = 4000;
inline constexpr std::uint64_t kSeed = 20;
inline constexpr double kConfidence = 0.95;

// The order of a round's subjects, shuffled anew for every round from a fixed seed, so that
// no subject always follows the same one and every run takes the same orders.
class RoundOrder {
 public:
  explicit RoundOrder(std::size_t subjects, std::uint64_t seed = kSeed) : shuffler_(seed) {
    for (std::size_t i = 0; i < subjects; ++i) order_.push_back(i);
  }
  const std::vector<std::size_t>& Next() {
    for (std::size_t i = order_.size(); i > 1; --i) {
      std::swap(order_[i - 1], order_[shuffler_.Below(i)]);
    }
    return order_;
  }

 private:
  Resampler shuffler_;
  std::vector<std::size_t> order_;
};

// The median of the per-round ratios, the 95 % percentile interval of that median over
// bootstrap resamples of the rounds, and the quartiles of the ratios as their spread.
struct Estimate {
  double median = 0;
  double low = 0;   // the interval's lower end
  double high = 0;  // the interval's upper end
  Spread spread;
  std::size_t count = 0;
};

inline Estimate BootstrapMedian(const std::vector<double>& roundValues, int resamples = kResamples,
                                std::uint64_t seed = kSeed) {
  const std::vector<double> values = TakenSorted(roundValues);
  Estimate estimate;
  estimate.spread = Quartiles(values);
  estimate.count = values.size();
  if (values.empty()) return estimate;
  estimate.median = estimate.spread.median;
  Resampler resampler(seed);
  std::vector<double> medians(static_cast<std::size_t>(resamples));
  std::vector<double> draw(values.size());
  for (double& median : medians) {
    for (double& value : draw) value = values[resampler.Below(values.size())];
    std::sort(draw.begin(), draw.end());
    median = SortedQuantile(draw, 0.5);
  }
  std::sort(medians.begin(), medians.end());
  estimate.low = SortedQuantile(medians, (1 - kConfidence) / 2);
  estimate.high = SortedQuantile(medians, (1 + kConfidence) / 2);
  return estimate;
}

inline Estimate PairedEstimate(const std::vector<double>& subject,
                               const std::vector<double>& baseline) {
  return BootstrapMedian(PairedRatios(subject, baseline));
}

// A goal of "at most `goal` times the baseline" is met when the whole interval of the median
// lies at or below it, missed when all of it lies above, and otherwise undecided: the run
// cannot tell the median from the goal.
inline const char* Verdict(const Estimate& ratio, double goal) {
  if (ratio.count == 0) return "NOT MEASURED";
  if (ratio.high <= goal) return "met";
  if (ratio.low > goal) return "MISSED";
  return "undecided";
}

// An identical program against itself must hold 1 in its interval, and the interval must
// reach less far from 1 than the goal does: else a program exactly as fast as its floor could
// not be told from one at the goal, and the run is too short to judge that goal.
inline bool CanJudge(const Estimate& identical, double goal) {
  const double margin = goal - 1;
  return identical.count > 0 && identical.low <= 1 && identical.high >= 1 &&
         identical.high - 1 < margin && 1 - identical.low < margin;
}

// The verdict a run can defend: the goal's own verdict only where its A/A says the run is long
// enough to judge it, else that it is too short; no verdict at all from a goal without an A/A.
inline const char* JudgedVerdict(const Estimate& ratio, double goal, const Estimate& identical) {
  if (ratio.count == 0) return "NOT MEASURED";
  if (!CanJudge(identical, goal)) return "too few rounds to judge (A/A)";
  return Verdict(ratio, goal);
}

}  // namespace bench
