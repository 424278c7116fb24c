// The trainer through the real program, walked by the behaviour table that the web edition
// passes too (tests/behaviour_cases.h): each input's cycle, every element's output for the four
// combinations, and the navigation buttons, which step through the four elements, are disabled
// only by a click at their end of the range and reset the inputs on every step.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/control_table.h"
#include "tests/behaviour_cases.h"
#include "tests/driver/driver.h"
#include "tests/e2e/mouse_input.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace behaviour_cases {
// The walk's name in the test's output, not its bytes.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }
}  // namespace behaviour_cases

namespace {

using behaviour_cases::Click;
using trainer_window::Enabled;
using trainer_window::Text;

int ControlOf(Click click) {
  switch (click) {
    case Click::kInputA: return IDC_INPUT_A;
    case Click::kInputB: return IDC_INPUT_B;
    case Click::kBack: return IDC_BACK;
    case Click::kNext: return IDC_NEXT;
    case Click::kNone: break;
  }
  return 0;
}

// The click as the row gives it: an enabled button through the driver's click, which returns
// once the click is handled; a disabled one with the mouse, through the system's input, which
// reaches nothing there, where the driver's click would still run the button's click.
void ClickAsUser(HWND window, int id) {
  const HWND button = trainer_window::Control(window, id);
  if (IsWindowEnabled(button)) {
    driver::Click(button);
    return;
  }
  SetForegroundWindow(window);
  driver::Sync(window);
  mouse_input::ClickAt(mouse_input::CentreOf(button));
  // Input is queued behind sent messages: the second answer comes after the click was handled.
  driver::Pause(50);
  driver::Sync(window);
  driver::Sync(window);
}

// The label's text read through the wide interface: the table's Windows-1251 bytes decoded.
std::wstring Wide(const char* windows1251) {
  std::wstring wide(64, L'\0');
  const int length = MultiByteToWideChar(1251, 0, windows1251, -1, wide.data(),
                                         static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length - 1 : 0);  // without the terminating null
  return wide;
}

class Walk : public testing::TestWithParam<behaviour_cases::Walk> {};

TEST_P(Walk, TheProgramShowsEveryRow) {
  const behaviour_cases::Walk& walk = GetParam();
  driver::TempDir dir;
  // Every element has a picture of its own colour, so a screen pixel tells which one is shown.
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  for (int index = 0; index < walk.rowCount; ++index) {
    const behaviour_cases::Row& row = walk.rows[index];
    SCOPED_TRACE("row " + std::to_string(index));
    if (row.click != Click::kNone) ClickAsUser(window, ControlOf(row.click));
    const char* label = behaviour_cases::kElementLabels[row.element - 1];
    EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), label);
    EXPECT_EQ(driver::TextW(trainer_window::Control(window, IDC_ELEMENT_NAME)), Wide(label));
    EXPECT_EQ(Enabled(window, IDC_BACK), row.backEnabled);
    EXPECT_EQ(Enabled(window, IDC_NEXT), row.nextEnabled);
    EXPECT_EQ(Text(window, IDC_INPUT_A), row.inputA);
    EXPECT_EQ(Text(window, IDC_INPUT_B), row.inputB);
    EXPECT_EQ(Text(window, IDC_OUTPUT), row.output);
    const COLORREF picture = picture_bytes::ElementColour(row.element);
    EXPECT_EQ(trainer_window::PixelOnceItIs(trainer_window::BareTopLeft(window), picture), picture);
  }
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);  // no message on the way
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Navigation, Walk, testing::ValuesIn(behaviour_cases::kWalks),
                         [](const testing::TestParamInfo<behaviour_cases::Walk>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
