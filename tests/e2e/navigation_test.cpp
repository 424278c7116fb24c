// The trainer through the real program: the navigation buttons step through the four
// elements and are disabled only by a click at their end of the range; the input buttons
// toggle their inputs and the output indicator follows each element's rule.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/driver/driver.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace {

using trainer_window::Enabled;
using trainer_window::Press;
using trainer_window::Text;

struct Gate {
  const char* name;  // the Windows-1251 bytes the label holds
  const wchar_t* wide;
};
constexpr std::array<Gate, 4> kGates{{
    {"ИЛИ", L"ИЛИ"}, {"И", L"И"}, {"ИЛИ-НЕ", L"ИЛИ-НЕ"}, {"И-НЕ", L"И-НЕ"}}};

// What the window shows after a click.
struct Step {
  int clicked;  // 0: no click, the window as it starts
  int element;
  bool backEnabled;
  bool nextEnabled;
  const char* inputA;
  const char* inputB;
  const char* output;
};

void ExpectShows(HWND window, const Step& step, int row) {
  SCOPED_TRACE("row " + std::to_string(row));
  const Gate& gate = kGates[step.element - 1];
  EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), std::string(" Элемент ") + gate.name);
  EXPECT_EQ(driver::TextW(trainer_window::Control(window, IDC_ELEMENT_NAME)),
            std::wstring(L" Элемент ") + gate.wide);
  EXPECT_EQ(Enabled(window, IDC_BACK), step.backEnabled);
  EXPECT_EQ(Enabled(window, IDC_NEXT), step.nextEnabled);
  EXPECT_EQ(Text(window, IDC_INPUT_A), step.inputA);
  EXPECT_EQ(Text(window, IDC_INPUT_B), step.inputB);
  EXPECT_EQ(Text(window, IDC_OUTPUT), step.output);
  const COLORREF picture = picture_bytes::ElementColour(step.element);
  EXPECT_EQ(trainer_window::PixelOnceItIs(trainer_window::BareTopLeft(window), picture), picture);
}

constexpr const char* kQ = " ?";
constexpr const char* k0 = " 0";
constexpr const char* k1 = " 1";
constexpr int A = IDC_INPUT_A;
constexpr int B = IDC_INPUT_B;
constexpr int kBack = IDC_BACK;
constexpr int kNext = IDC_NEXT;

// The inputs are entered before the clicks at the ends of the range: the first input click
// after such a click shows whether the inputs were put back to "not entered" (" ?" on the
// output) or kept (the output of the kept values).
constexpr Step kNavigation[] = {
    {0, 1, true, true, "?", "?", kQ},
    {kBack, 1, false, true, kQ, kQ, kQ},  // at the start: disabled, element 1 kept
    {A, 1, false, true, k0, kQ, kQ},
    {B, 1, false, true, k0, k0, k0},
    {A, 1, false, true, k1, k0, k1},
    {A, 1, false, true, k0, k0, k0},  // " 0", " 1", " 0"
    {kNext, 2, true, true, kQ, kQ, kQ},  // IDC_BACK enabled again
    {A, 2, true, true, k0, kQ, kQ},  // after a step the first click gives " 0" again
    {kBack, 1, true, true, kQ, kQ, kQ},  // reaching element 1 disables nothing
    {kBack, 1, false, true, kQ, kQ, kQ},  // the next click on it does
    {kNext, 2, true, true, kQ, kQ, kQ},
    {kNext, 3, true, true, kQ, kQ, kQ},
    {kNext, 4, true, true, kQ, kQ, kQ},  // element 4 reached, IDC_NEXT still enabled
    {A, 4, true, true, k0, kQ, kQ},
    {A, 4, true, true, k1, kQ, kQ},
    {B, 4, true, true, k1, k0, k1},
    {B, 4, true, true, k1, k1, k0},
    {kNext, 4, true, false, kQ, kQ, kQ},  // at the end: disabled, element 4 kept
    {B, 4, true, false, kQ, k0, kQ},  // the inputs were reset, not kept at 1 and 1
    {A, 4, true, false, k0, k0, k1},
    {kBack, 3, true, true, kQ, kQ, kQ},  // IDC_NEXT enabled again
    {kNext, 4, true, true, kQ, kQ, kQ},
    {kNext, 4, true, false, kQ, kQ, kQ},
    {kBack, 3, true, true, kQ, kQ, kQ},
    {kBack, 2, true, true, kQ, kQ, kQ},
    {kBack, 1, true, true, kQ, kQ, kQ},
    {A, 1, true, true, k0, kQ, kQ},
    {B, 1, true, true, k0, k0, k0},
    {kBack, 1, false, true, kQ, kQ, kQ},
    {A, 1, false, true, k0, kQ, kQ},  // kept inputs would read " 1" and output " 1"
    {kNext, 2, true, true, kQ, kQ, kQ},
};

TEST(Navigation, StepsThroughTheElementsAndDisablesOnlyAtTheEnds) {
  driver::TempDir dir;
  // Every element has a picture of its own colour, so a screen pixel tells which one is shown.
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  for (int row = 0; row < static_cast<int>(std::size(kNavigation)); ++row) {
    const Step& step = kNavigation[row];
    if (step.clicked != 0) Press(window, step.clicked);
    ExpectShows(window, step, row);
  }
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);  // no message on the way
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// Clicks A, A, B, B, A, B after a step: one input entered twice, then all four pairs
// (1,0), (1,1), (0,1), (0,0).
constexpr std::array<int, 6> kInputClicks{A, A, B, B, A, B};
constexpr std::array<const char*, 6> kInputATexts{k0, k1, k1, k1, k0, k0};
constexpr std::array<const char*, 6> kInputBTexts{kQ, kQ, k0, k1, k1, k0};
struct TruthRow {
  int element;
  std::array<const char*, 6> outputs;
};
constexpr TruthRow kTruthTable[] = {
    {1, {kQ, kQ, k1, k1, k1, k0}},  // OR
    {2, {kQ, kQ, k0, k1, k0, k0}},  // AND
    {3, {kQ, kQ, k0, k0, k0, k1}},  // NOR
    {4, {kQ, kQ, k1, k0, k1, k1}},  // NAND
};

TEST(Navigation, EveryElementFollowsItsTruthTableThroughClicks) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  for (const TruthRow& row : kTruthTable) {
    SCOPED_TRACE("element " + std::to_string(row.element));
    // A step to every element, element 1 included (a click at the start of the range), so
    // that the input buttons read " ?".
    Press(window, row.element == 1 ? IDC_BACK : IDC_NEXT);
    ASSERT_EQ(Text(window, IDC_ELEMENT_NAME),
              std::string(" Элемент ") + kGates[row.element - 1].name);
    for (std::size_t i = 0; i < kInputClicks.size(); ++i) {
      SCOPED_TRACE("click " + std::to_string(i));
      Press(window, kInputClicks[i]);
      EXPECT_EQ(Text(window, IDC_INPUT_A), kInputATexts[i]);
      EXPECT_EQ(Text(window, IDC_INPUT_B), kInputBTexts[i]);
      EXPECT_EQ(Text(window, IDC_OUTPUT), row.outputs[i]);
    }
  }
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace
