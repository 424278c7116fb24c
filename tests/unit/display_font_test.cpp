// The display font's description: bold "Arial CYR", Cyrillic, 14 points on the screen's
// resolution.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "app/main_window.h"
#include "bench/gdi_objects.h"

namespace {

struct HeightRow {
  int pixelsPerInch;
  int height;
};

// Truncated toward zero: 96 dpi gives -18, not the rounded -19.
constexpr std::array<HeightRow, 5> kHeights{{
    {96, -18},
    {120, -23},
    {144, -28},
    {72, -14},
    {100, -19},
}};

TEST(DisplayFont, HeightFollowsTheScreenResolution) {
  for (const HeightRow& row : kHeights) {
    EXPECT_EQ(DisplayFontHeight(row.pixelsPerInch), row.height) << row.pixelsPerInch << " dpi";
  }
}

TEST(DisplayFont, DescriptionOnThisScreen) {
  LOGFONTA font;
  std::memset(&font, 0xCC, sizeof font);  // every byte is set, none left from before
  FillDisplayLogFont(font);

  const HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(font.lfHeight, DisplayFontHeight(pixelsPerInch));
  for (const HeightRow& row : kHeights) {
    if (row.pixelsPerInch == pixelsPerInch) {
      EXPECT_EQ(font.lfHeight, row.height);
    }
  }
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfCharSet, 204);
  EXPECT_STREQ(font.lfFaceName, "Arial CYR");

  LOGFONTA expected;
  std::memset(&expected, 0, sizeof expected);
  expected.lfHeight = DisplayFontHeight(pixelsPerInch);
  expected.lfWeight = FW_BOLD;
  expected.lfCharSet = RUSSIAN_CHARSET;
  std::memcpy(expected.lfFaceName, "Arial CYR", sizeof "Arial CYR");
  EXPECT_EQ(std::memcmp(&font, &expected, sizeof font), 0) << "all other bytes are zero";
}

// The screen's context is given back at once. A context kept from GetDC stays in Wine's
// cache of window contexts, and the next GetDC makes a new one, which the GDI object count
// sees: a hundred descriptions would hold a hundred.
TEST(DisplayFont, DescriptionGivesBackTheScreensDeviceContext) {
  constexpr int kDescriptions = 100;
  ASSERT_TRUE(bench::GdiCountWorks()) << "the GDI objects of this process cannot be counted";
  LOGFONTA font;
  FillDisplayLogFont(font);  // whatever the first screen context leaves for good
  const int before = bench::CountGdiObjects();
  for (int i = 0; i < kDescriptions; ++i) FillDisplayLogFont(font);
  EXPECT_EQ(bench::CountGdiObjects(), before)
      << "GDI objects before and after " << kDescriptions << " descriptions";
}

}  // namespace
