// The behaviour table of the web edition's tests (behaviour_cases.h) against the real program
// under Wine: each walk starts tervix.exe afresh, clicks its controls as the row says and reads
// what its window shows. The module and the page pass the same table.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "tests/e2e/trainer_window.h"
#include "web/tests/behaviour_cases.h"

namespace behaviour_cases {
// The walk's name in the test's output, not its bytes.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }
}  // namespace behaviour_cases

namespace {

int ControlOf(behaviour_cases::Click click) {
  switch (click) {
    case behaviour_cases::Click::kInputA: return IDC_INPUT_A;
    case behaviour_cases::Click::kInputB: return IDC_INPUT_B;
    case behaviour_cases::Click::kBack: return IDC_BACK;
    case behaviour_cases::Click::kNext: return IDC_NEXT;
    case behaviour_cases::Click::kNone: break;
  }
  return 0;
}

// A user's click with the mouse, through the system's input: on a disabled button it reaches
// nothing, where a BM_CLICK message would still run the button's click.
void MouseClick(HWND window, HWND button) {
  SetForegroundWindow(window);
  driver::Sync(window);
  RECT r;
  GetWindowRect(button, &r);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv((r.left + r.right) / 2, 65536, width) + 1;
    input.mi.dy = MulDiv((r.top + r.bottom) / 2, 65536, height) + 1;
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  }
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(1, &inputs[0], sizeof(INPUT));
  driver::Pause(50);
  SendInput(2, &inputs[1], sizeof(INPUT));
  // Input is queued behind sent messages: the second answer comes after the click was handled.
  driver::Pause(50);
  driver::Sync(window);
  driver::Sync(window);
}

// The click as the row gives it: an enabled button through the driver's click, which returns
// once the click is handled; a disabled one with the mouse.
void ClickAsUser(HWND window, int id) {
  const HWND button = trainer_window::Control(window, id);
  if (IsWindowEnabled(button)) {
    driver::Click(button);
  } else {
    MouseClick(window, button);
  }
}

class BehaviourCases : public testing::TestWithParam<behaviour_cases::Walk> {};

TEST_P(BehaviourCases, TheProgramShowsEveryRow) {
  using trainer_window::Enabled;
  using trainer_window::Text;
  const behaviour_cases::Walk& walk = GetParam();
  driver::TempDir dir;
  dir.CopyAllPictures();
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  for (int index = 0; index < walk.rowCount; ++index) {
    const behaviour_cases::Row& row = walk.rows[index];
    SCOPED_TRACE("row " + std::to_string(index));
    if (row.click != behaviour_cases::Click::kNone) ClickAsUser(window, ControlOf(row.click));
    EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), behaviour_cases::kElementLabels[row.element - 1]);
    EXPECT_EQ(Enabled(window, IDC_BACK), row.backEnabled);
    EXPECT_EQ(Enabled(window, IDC_NEXT), row.nextEnabled);
    EXPECT_EQ(Text(window, IDC_INPUT_A), row.inputA);
    EXPECT_EQ(Text(window, IDC_INPUT_B), row.inputB);
    EXPECT_EQ(Text(window, IDC_OUTPUT), row.output);
  }
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Web, BehaviourCases, testing::ValuesIn(behaviour_cases::kWalks),
                         [](const testing::TestParamInfo<behaviour_cases::Walk>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
