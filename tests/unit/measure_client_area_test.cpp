// The picture size: the client area in pixels, taken through dialog units with rounding to
// the nearest unit, halves away from zero, and 0 where there is nothing to measure with.

#include <gtest/gtest.h>

#include <windows.h>

#include "app/main_window.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace {

struct Rounding {
  int pixels;
  int mappedPer1000;  // pixels of 1000 dialog units
  int units;
};

constexpr Rounding kRounding[] = {
    {560, 2000, 280},  // exact
    {420, 1500, 280},  // the window's width at base units 6 x 13
    {395, 1625, 243},  // its height: 243.08
    {394, 1625, 242},  // 242.46
    {396, 1625, 244},  // 243.69
    {1, 2000, 1},      // 0.5: a half goes up
    {3, 2000, 2},      // 1.5
    {5, 2000, 3},      // 2.5: away from zero, not to the even neighbour
    {1, 2001, 0},      // just below a half
    {3, 1999, 2},      // just above 1.5
    {-1, 2000, -1},    // -0.5: away from zero, down
    {-5, 2000, -3},    // -2.5
    {0, 1500, 0},
    {560, 0, 0},       // nothing to divide by
    {0, 0, 0},
    {-7, 0, 0},
    {3000000, 1000, 3000000},  // pixels x 1000 does not overflow
};

TEST(MeasureClientArea, RoundsDialogUnitsToTheNearestHalvesAwayFromZero) {
  for (const Rounding& row : kRounding) {
    SCOPED_TRACE(std::to_string(row.pixels) + " px at " + std::to_string(row.mappedPer1000) +
                 " px per 1000 units");
    EXPECT_EQ(DialogUnitsFromPixels(row.pixels, row.mappedPer1000), row.units);
  }
}

TEST(MeasureClientArea, GivesTheMainWindowsClientSizeAndZeroWithoutDialogUnits) {
  InitTrainerState();
  ASSERT_NE(BuildMainWindow(nullptr), nullptr);
  RECT client{};
  GetClientRect(mainWindow, &client);
  ASSERT_GT(client.right, 0);
  MeasureClientArea(mainWindow);
  EXPECT_EQ(elementPicture.width, client.right);
  EXPECT_EQ(elementPicture.height, client.bottom);
  DestroyWindow(mainWindow);
  DeleteObject(displayFont);

  // A window that is no dialog has no dialog units, and a destroyed one has nothing at all:
  // the size becomes 0, whatever it was.
  const HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  for (const HWND window : {plain, mainWindow}) {
    elementPicture.width = 123;
    elementPicture.height = 45;
    MeasureClientArea(window);
    EXPECT_EQ(elementPicture.width, 0);
    EXPECT_EQ(elementPicture.height, 0);
  }
  DestroyWindow(plain);
}

}  // namespace
