// The trainer by keyboard alone, through key presses the system delivers to the running
// program: wherever a navigation button disables itself, the focus moves on to the other one,
// so that Tab and Space go on working and every element can be reached and left again.

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>

#include "tests/driver/driver.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace {

using trainer_window::Enabled;
using trainer_window::FocusedId;
using trainer_window::PressKeys;
using trainer_window::Text;
using trainer_window::WaitUntil;

constexpr const char* kGates[] = {"ИЛИ", "И", "ИЛИ-НЕ", "И-НЕ"};

// A key press and what the window shows once it has been handled.
struct KeyStep {
  WORD key;  // 0: no key, the window as it starts
  bool shift;
  int focused;
  int element;
  bool backEnabled;
  bool nextEnabled;
};

bool Shows(HWND window, const KeyStep& step) {
  return FocusedId(window) == step.focused &&
         Text(window, IDC_ELEMENT_NAME) == std::string(" Элемент ") + kGates[step.element - 1] &&
         Enabled(window, IDC_BACK) == step.backEnabled &&
         Enabled(window, IDC_NEXT) == step.nextEnabled;
}

void ExpectShows(HWND window, const KeyStep& step, int row) {
  SCOPED_TRACE("row " + std::to_string(row));
  // The keys reach the program through the system's input queue: wait for their effect.
  WaitUntil([&] { return Shows(window, step); });
  EXPECT_EQ(FocusedId(window), step.focused);
  EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), std::string(" Элемент ") + kGates[step.element - 1]);
  EXPECT_EQ(Enabled(window, IDC_BACK), step.backEnabled);
  EXPECT_EQ(Enabled(window, IDC_NEXT), step.nextEnabled);
  const COLORREF picture = picture_bytes::ElementColour(step.element);
  EXPECT_EQ(trainer_window::PixelOnceItIs(trainer_window::BareTopLeft(window), picture), picture);
}

void Press(HWND window, const KeyStep& step) {
  if (step.key == 0) return;
  if (step.shift) {
    PressKeys({VK_SHIFT, step.key}, window);
  } else {
    PressKeys({step.key}, window);
  }
}

constexpr int kBack = IDC_BACK;
constexpr int kNext = IDC_NEXT;

constexpr KeyStep kWalk[] = {
    {0, false, kBack, 1, true, true},  // the focus starts on the first button
    {VK_SPACE, false, kNext, 1, false, true},  // at the start: disabled, the focus moves on
    {VK_TAB, true, IDC_INPUT_B, 1, false, true},  // Shift+Tab passes the disabled one by
    {VK_TAB, false, kNext, 1, false, true},
    {VK_SPACE, false, kNext, 2, true, true},
    {VK_SPACE, false, kNext, 3, true, true},
    {VK_SPACE, false, kNext, 4, true, true},
    {VK_SPACE, false, kBack, 4, true, false},  // at the end: disabled, the focus moves back
    {VK_TAB, false, IDC_INPUT_A, 4, true, false},  // Tab passes it by
    {VK_TAB, true, kBack, 4, true, false},
    {VK_SPACE, false, kBack, 3, true, true},
    {VK_SPACE, false, kBack, 2, true, true},
    {VK_SPACE, false, kBack, 1, true, true},
    {VK_SPACE, false, kNext, 1, false, true},  // the start again
    {VK_SPACE, false, kNext, 2, true, true},
};

TEST(Keyboard, WalksFromTheFirstElementToTheLastAndBack) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SetForegroundWindow(window));
  driver::Sync(window);
  for (int row = 0; row < static_cast<int>(std::size(kWalk)); ++row) {
    Press(window, kWalk[row]);
    ExpectShows(window, kWalk[row], row);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the walk stops where the keys stop working";
  }
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);  // no message on the way
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// «Далее >>» disables itself on the missing-file path too, with the focus on it.
TEST(Keyboard, MissingFileOnAStepForwardLeavesTheFocusOnTheWayBack) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir, {1, 2, 4});
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SetForegroundWindow(window));
  driver::Sync(window);
  ExpectShows(window, {0, false, kBack, 1, true, true}, 0);
  Press(window, {VK_TAB, false, kNext, 1, true, true});
  ExpectShows(window, {0, false, kNext, 1, true, true}, 1);
  Press(window, {VK_SPACE, false, kNext, 2, true, true});
  ExpectShows(window, {0, false, kNext, 2, true, true}, 2);

  PressKeys({VK_SPACE}, window);  // to 3, whose file is missing
  const HWND box = program.WaitMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Файл 3.bmp не найден . ");
  EXPECT_FALSE(Enabled(window, kNext));
  PressKeys({VK_RETURN}, box);  // the box's OK, by keyboard as well
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

  // A button has the focus again, and the keys go on working from there.
  const KeyStep afterBox[] = {
      {0, false, kBack, 2, true, false},
      {VK_SPACE, false, kBack, 1, true, true},
      {VK_TAB, false, kNext, 1, true, true},
      {VK_SPACE, false, kNext, 2, true, true},
  };
  for (int row = 0; row < static_cast<int>(std::size(afterBox)); ++row) {
    Press(window, afterBox[row]);
    ExpectShows(window, afterBox[row], 3 + row);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the walk stops where the keys stop working";
  }
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace
