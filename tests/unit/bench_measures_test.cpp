// The bench's own arithmetic and counting, which its verdicts rest on: quartiles, paired
// ratios, the verdict against a goal, and the GDI object count that stands in for Wine's
// missing GetGuiResources.

#include <gtest/gtest.h>
#include <windows.h>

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

TEST(BenchVerdict, MetOnlyWithTheWholeMiddleHalfWithinTheGoal) {
  struct Case {
    double lower, upper;
    const char* verdict;
  };
  const Case cases[] = {
      {0.95, 1.05, "met"},  // the upper quartile on the goal
      {0.90, 1.04, "met"},
      {1.00, 1.06, "undecided"},
      {1.05, 1.20, "undecided"},  // the lower quartile on the goal
      {1.06, 1.20, "MISSED"},
  };
  for (const Case& c : cases) {
    bench::Spread spread{(c.lower + c.upper) / 2, c.lower, c.upper, 10};
    EXPECT_STREQ(bench::Verdict(spread, 1.05), c.verdict) << c.lower << " - " << c.upper;
  }
  EXPECT_STREQ(bench::Verdict(bench::Spread{}, 1.05), "NOT MEASURED");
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
