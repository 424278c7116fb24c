// The bench's own arithmetic and counting, which its verdicts rest on: quartiles, paired
// ratios, the bootstrap interval of their median, the verdict against a goal, and the GDI object count that stands in for Wine's
// missing GetGuiResources.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/gdi_objects.h"
#include "bench/stats.h"

namespace {

TEST(BenchQuartiles, InterpolateBetweenSortedSamplesAndLeaveOutMissingOnes) {
  struct Case {
    std::vector<double> samples;
    double lower, median, upper;
    std::size_t count;
  };
  const Case cases[] = {
      {{5}, 5, 5, 5, 1},
      {{4, 1, 3, 2}, 1.75, 2.5, 3.25, 4},
      {{9, 1, 5, 3, 7}, 3, 5, 7, 5},
      {{2, bench::kNoSample, 4, bench::kNoSample}, 2.5, 3, 3.5, 2},
  };
  for (const Case& c : cases) {
    const bench::Spread spread = bench::Quartiles(c.samples);
    EXPECT_DOUBLE_EQ(spread.lower, c.lower);
    EXPECT_DOUBLE_EQ(spread.median, c.median);
    EXPECT_DOUBLE_EQ(spread.upper, c.upper);
    EXPECT_EQ(spread.count, c.count);
  }
  EXPECT_EQ(bench::Quartiles({}).count, 0u);
  EXPECT_EQ(bench::Quartiles({bench::kNoSample}).count, 0u);
}

TEST(BenchRatios, PairOnlyRoundsWhereBothWereTaken) {
  const std::vector<double> subject{2, 3, bench::kNoSample, 8, 10};
  const std::vector<double> baseline{1, bench::kNoSample, 4, 4};  // one round shorter
  EXPECT_EQ(bench::PairedRatios(subject, baseline), (std::vector<double>{2, 2}));
}

TEST(BenchRounds, ARoundInSeveralPartsIsOneSampleTheirSum) {
  const std::vector<double> parts{1, 2, 3, 4, 5, 6, 7, bench::kNoSample, 9, 10};
  // The last round is incomplete and left out; a round with a part not taken is no sample.
  EXPECT_EQ(bench::RoundSums(parts, 3), (std::vector<double>{6, 15, bench::kNoSample}));
  EXPECT_TRUE(bench::RoundSums({1, 2}, 3).empty());
}

// Uniform in [-1, 1], from a seed of its own: made-up noise that is the same on every run.
std::vector<double> Noise(std::size_t count, std::uint64_t seed) {
  bench::Resampler generator(seed);
  std::vector<double> noise;
  for (std::size_t i = 0; i < count; ++i) {
    noise.push_back(static_cast<double>(generator.Below(20001)) / 10000.0 - 1);
  }
  return noise;
}

TEST(BenchBootstrap, IntervalOfTheMedianHasTheWidthTheSamplesGive) {
  // Two rounds, 1 and 3: a resample's median is 1, 2 or 3 (a quarter, a half, a quarter).
  const bench::Estimate two = bench::BootstrapMedian({1, 3});
  EXPECT_DOUBLE_EQ(two.median, 2);
  EXPECT_DOUBLE_EQ(two.low, 1);
  EXPECT_DOUBLE_EQ(two.high, 3);
  // Identical rounds leave nothing uncertain.
  const bench::Estimate same = bench::BootstrapMedian({1.2, 1.2, 1.2, 1.2});
  EXPECT_DOUBLE_EQ(same.low, 1.2);
  EXPECT_DOUBLE_EQ(same.high, 1.2);
  // 1 .. 101, evenly spread: the median's standard error is 100 / (2 sqrt(101)) = 5.0, so
  // its 95 % interval is about 51 +- 9.8; the quartiles stay the spread beside it.
  std::vector<double> even;
  for (int i = 1; i <= 101; ++i) even.push_back(i);
  const bench::Estimate wide = bench::BootstrapMedian(even);
  EXPECT_DOUBLE_EQ(wide.median, 51);
  EXPECT_NEAR(wide.low, 41, 3);
  EXPECT_NEAR(wide.high, 61, 3);
  EXPECT_DOUBLE_EQ(wide.spread.lower, 26);
  EXPECT_DOUBLE_EQ(wide.spread.upper, 76);
  EXPECT_EQ(wide.count, 101u);
  // Four times the rounds, half the width.
  std::vector<double> many;
  for (int i = 0; i < 404; ++i) many.push_back(1 + i * 100.0 / 403);
  const bench::Estimate narrow = bench::BootstrapMedian(many);
  EXPECT_NEAR((narrow.high - narrow.low) / (wide.high - wide.low), 0.5, 0.12);
  // Missing samples are no rounds.
  EXPECT_EQ(bench::BootstrapMedian({2, bench::kNoSample, 4}).count, 2u);
  EXPECT_EQ(bench::BootstrapMedian({}).count, 0u);
}

TEST(BenchBootstrap, SeededResamplesGiveTheSameIntervalEveryRun) {
  const std::vector<double> ratios = Noise(60, 7);
  const bench::Estimate first = bench::BootstrapMedian(ratios);
  const bench::Estimate again = bench::BootstrapMedian(ratios);
  EXPECT_EQ(first.low, again.low);
  EXPECT_EQ(first.high, again.high);
  const bench::Estimate otherSeed = bench::BootstrapMedian(ratios, bench::kResamples, 99);
  EXPECT_NE(std::make_pair(first.low, first.high), std::make_pair(otherSeed.low, otherSeed.high));
}

TEST(BenchVerdict, FollowsFromTheIntervalOfTheMedian) {
  struct Case {
    double low, high;
    const char* verdict;
  };
  const Case cases[] = {
      {0.95, 1.03, "met"},  // the upper end on the goal
      {0.99, 1.02, "met"},
      {1.00, 1.04, "undecided"},
      {1.03, 1.20, "undecided"},  // the lower end on the goal
      {1.031, 1.20, "MISSED"},
  };
  for (const Case& c : cases) {
    bench::Estimate estimate;
    estimate.median = (c.low + c.high) / 2;
    estimate.low = c.low;
    estimate.high = c.high;
    estimate.count = 10;
    EXPECT_STREQ(bench::Verdict(estimate, 1.03), c.verdict) << c.low << " - " << c.high;
  }
  EXPECT_STREQ(bench::Verdict(bench::Estimate{}, 1.03), "NOT MEASURED");
}

// Made-up rounds whose answer is known: the baseline drifts over the run, the subject takes
// it times a ratio with noise of its own.
TEST(BenchVerdict, MadeUpRunsOfKnownAnswer) {
  struct Case {
    const char* what;
    double ratio, noise;
    const char* verdict;
  };
  const Case cases[] = {
      {"clear miss", 1.10, 0.05, "MISSED"},
      {"clear pass", 0.99, 0.05, "met"},
      // The quartiles straddle the goal; the median's interval does not.
      {"a miss inside the spread", 1.07, 0.10, "MISSED"},
      {"a pass inside the spread", 0.99, 0.10, "met"},
      {"pure noise around the goal", 1.03, 0.30, "undecided"},
      {"pure noise below the goal", 1.00, 0.40, "undecided"},
  };
  for (const Case& c : cases) {
    const std::vector<double> drift = Noise(60, 1);
    const std::vector<double> noise = Noise(60, 2);
    std::vector<double> baseline, subject;
    for (std::size_t i = 0; i < drift.size(); ++i) {
      baseline.push_back(150 * (1 + 0.2 * drift[i]));
      subject.push_back(baseline.back() * (c.ratio + c.noise * noise[i]));
    }
    const bench::Estimate estimate = bench::PairedEstimate(subject, baseline);
    EXPECT_STREQ(bench::Verdict(estimate, 1.03), c.verdict) << c.what;
    EXPECT_LE(estimate.low, estimate.median) << c.what;
    EXPECT_GE(estimate.high, estimate.median) << c.what;
  }
}

TEST(BenchVerdict, AnIdenticalProgramJudgesTheRunLongEnoughOnlyWithinTheMargin) {
  struct Case {
    double low, high;
    bool canJudge;
  };
  const Case cases[] = {
      {0.99, 1.01, true},
      {1.005, 1.02, false},  // does not hold 1: the bench favours one of the two
      {0.96, 1.01, false},   // reaches as far below 1 as the goal lies above
      {0.99, 1.03, false},   // reaches the goal
  };
  for (const Case& c : cases) {
    bench::Estimate estimate;
    estimate.low = c.low;
    estimate.high = c.high;
    estimate.count = 60;
    EXPECT_EQ(bench::CanJudge(estimate, 1.03), c.canJudge) << c.low << " - " << c.high;
  }
  EXPECT_FALSE(bench::CanJudge(bench::Estimate{}, 1.03));
  // The same noise judged over 60 rounds and over 6.
  const std::vector<double> noise = Noise(60, 3);
  std::vector<double> identical;
  for (const double n : noise) identical.push_back(1 + 0.05 * n);
  EXPECT_TRUE(bench::CanJudge(bench::BootstrapMedian(identical), 1.03));
  identical.resize(6);
  EXPECT_FALSE(bench::CanJudge(bench::BootstrapMedian(identical), 1.03));
}

// A goal's verdict is printed only where its own A/A says the run can judge it.
TEST(BenchVerdict, NoVerdictFromFewerRoundsThanTheAAllows) {
  const auto estimate = [](double low, double high) {
    bench::Estimate e;
    e.low = low;
    e.high = high;
    e.median = (low + high) / 2;
    e.count = 60;
    return e;
  };
  struct Case {
    bench::Estimate ratio, identical;
    const char* verdict;
  };
  const Case cases[] = {
      {estimate(0.99, 1.01), estimate(0.995, 1.005), "met"},
      {estimate(1.03, 1.05), estimate(0.995, 1.005), "MISSED"},
      {estimate(1.01, 1.03), estimate(0.995, 1.005), "undecided"},
      // A clear pass or miss all the same, but the A/A reaches the goal: no verdict.
      {estimate(0.99, 1.01), estimate(0.97, 1.01), "too few rounds to judge (A/A)"},
      {estimate(1.10, 1.20), estimate(1.001, 1.01), "too few rounds to judge (A/A)"},
      {estimate(0.99, 1.01), bench::Estimate{}, "too few rounds to judge (A/A)"},
      {bench::Estimate{}, estimate(0.995, 1.005), "NOT MEASURED"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(bench::JudgedVerdict(c.ratio, 1.02, c.identical), c.verdict)
        << c.ratio.low << "-" << c.ratio.high << " A/A " << c.identical.low << "-" << c.identical.high;
  }
}

// Every round takes each subject once; over many rounds each one follows every other about
// equally often, and a seed gives the same orders again.
TEST(BenchRounds, OrdersAreShuffledAnewEachRoundAndRepeatFromTheSeed) {
  constexpr std::size_t kSubjects = 4;
  bench::RoundOrder order(kSubjects), again(kSubjects), other(kSubjects, 99);
  int follows[kSubjects][kSubjects] = {};
  int firsts[kSubjects] = {};
  bool differs = false;
  std::size_t previousLast = kSubjects;
  for (int round = 0; round < 4000; ++round) {
    const std::vector<std::size_t> taken = order.Next();
    EXPECT_EQ(taken, again.Next());
    differs = differs || taken != other.Next();
    std::vector<std::size_t> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<std::size_t>{0, 1, 2, 3}));
    ++firsts[taken.front()];
    // Across the round boundary too: the last of one round followed by the first of the next.
    if (previousLast < kSubjects) ++follows[previousLast][taken.front()];
    for (std::size_t i = 1; i < kSubjects; ++i) ++follows[taken[i - 1]][taken[i]];
    previousLast = taken.back();
  }
  EXPECT_TRUE(differs);
  for (std::size_t a = 0; a < kSubjects; ++a) {
    EXPECT_NEAR(firsts[a], 1000, 120) << a;
    // The same subject twice in a row happens only at a boundary, a quarter of boundaries.
    EXPECT_NEAR(follows[a][a], 250, 70) << a;
    for (std::size_t b = 0; b < kSubjects; ++b) {
      if (a != b) EXPECT_NEAR(follows[a][b], 1250, 150) << a << " then " << b;
    }
  }
}

// The count follows every kind of object the program makes, one for one, and forgets each
// one deleted.
TEST(BenchGdiObjects, CountEveryKindOfObjectMadeAndDeleted) {
  // The screen's device context first: the system keeps it, and what it holds, once made.
  const HDC screen = GetDC(nullptr);
  const int before = bench::CountGdiObjects();
  ASSERT_GT(before, 0) << "no stock object found: the handle probe does not work here";
  const HGDIOBJ objects[] = {
      CreateSolidBrush(RGB(1, 2, 3)),
      CreatePen(PS_SOLID, 1, RGB(4, 5, 6)),
      CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"),
      CreateCompatibleBitmap(screen, 8, 8),
      CreateCompatibleDC(screen),
      CreateRectRgn(0, 0, 4, 4),
  };
  for (const HGDIOBJ object : objects) ASSERT_NE(object, nullptr);
  EXPECT_EQ(bench::CountGdiObjects(), before + static_cast<int>(std::size(objects)));
  for (const HGDIOBJ object : objects) {
    if (GetObjectType(object) == OBJ_MEMDC) {
      DeleteDC(static_cast<HDC>(object));
    } else {
      DeleteObject(object);
    }
  }
  EXPECT_EQ(bench::CountGdiObjects(), before);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(bench::GdiCountWorks());
}

}  // namespace
