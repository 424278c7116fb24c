// The trainer by keyboard alone, through key presses the system delivers to the running
// program: wherever a navigation button disables itself, the focus moves on to the other one,
// so that Tab and Space go on working and every element can be reached and left again; and a
// switch to another window and back leaves the focus where the learner left it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "tests/driver/driver.h"
#include "tests/e2e/mouse_input.h"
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

// Presses each step's key and checks the window after it; the rows are numbered from
// firstRow in the failure messages. Stops at the first step that fails.
void Walk(HWND window, std::span<const KeyStep> steps, int firstRow) {
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    Press(window, steps[i]);
    ExpectShows(window, steps[i], firstRow + i);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the walk stops where the keys stop working";
  }
}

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

// The program started on pictures of some of the elements, with the keyboard given to it.
class KeyboardWalk : public ::testing::Test {
 protected:
  void Start(std::initializer_list<int> elements) {
    picture_bytes::WriteElementPictures(dir_, elements);
    program_.emplace(dir_.path());
    window_ = program_->WaitMainWindow();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(SetForegroundWindow(window_));
    driver::Sync(window_);
  }

  // Closes the window, which must be the program's only one (no message left on the screen).
  void CloseAlone() {
    EXPECT_EQ(program_->TopLevelWindows().size(), 1u);
    driver::CloseWindow(window_);
    EXPECT_EQ(program_->WaitExit(), 0u);
  }

  driver::TempDir dir_;
  std::optional<driver::Program> program_;
  HWND window_ = nullptr;
};

TEST_F(KeyboardWalk, WalksFromTheFirstElementToTheLastAndBack) {
  ASSERT_NO_FATAL_FAILURE(Start({1, 2, 3, 4}));
  ASSERT_NO_FATAL_FAILURE(Walk(window_, kWalk, 0));
  CloseAlone();
}

// «Далее >>» disables itself on the missing-file path too, with the focus on it.
TEST_F(KeyboardWalk, MissingFileOnAStepForwardLeavesTheFocusOnTheWayBack) {
  ASSERT_NO_FATAL_FAILURE(Start({1, 2, 4}));
  const KeyStep toTheSecond[] = {
      {0, false, kBack, 1, true, true},
      {VK_TAB, false, kNext, 1, true, true},
      {VK_SPACE, false, kNext, 2, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(Walk(window_, toTheSecond, 0));

  PressKeys({VK_SPACE}, window_);  // to 3, whose file is missing
  const HWND box = program_->WaitMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Файл 3.bmp не найден . ");
  EXPECT_FALSE(Enabled(window_, kNext));
  PressKeys({VK_RETURN}, box);  // the box's OK, by keyboard as well
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

  // A button has the focus again, and the keys go on working from there.
  const KeyStep afterBox[] = {
      {0, false, kBack, 2, true, false},
      {VK_SPACE, false, kBack, 1, true, true},
      {VK_TAB, false, kNext, 1, true, true},
      {VK_SPACE, false, kNext, 2, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(Walk(window_, afterBox, 3));
  CloseAlone();
}

// «<<Назад» is enabled by the failed step before the step disables «Далее >>», so the focus
// has somewhere to go; and from «<<Назад» at the start it goes back to «Далее >>».
TEST_F(KeyboardWalk, MissingSecondFileLeavesTheKeysWorking) {
  ASSERT_NO_FATAL_FAILURE(Start({1, 3, 4}));
  const KeyStep toTheNextButton[] = {
      {0, false, kBack, 1, true, true},
      {VK_TAB, false, kNext, 1, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(Walk(window_, toTheNextButton, 0));

  PressKeys({VK_SPACE}, window_);  // to 2, whose file is missing
  const HWND box = program_->WaitMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Файл 2.bmp не найден . ");
  PressKeys({VK_RETURN}, box);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

  // At the start «<<Назад» disables itself and hands the focus to «Далее >>», enabled again.
  const KeyStep afterBox[] = {
      {0, false, kBack, 1, true, false},
      {VK_SPACE, false, kNext, 1, false, true},
  };
  ASSERT_NO_FATAL_FAILURE(Walk(window_, afterBox, 2));
  PressKeys({VK_TAB}, window_);
  EXPECT_TRUE(WaitUntil([&] { return FocusedId(window_) == IDC_INPUT_A; }));
  PressKeys({VK_SPACE}, window_);
  EXPECT_TRUE(WaitUntil([&] { return Text(window_, IDC_INPUT_A) == " 0"; }));
  EXPECT_EQ(Text(window_, IDC_INPUT_A), " 0");
  CloseAlone();
}

// A top-level window of the test's own, standing for the learner's other program.
class OtherWindow {
 public:
  OtherWindow()
      : window_(CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {}
  ~OtherWindow() { DestroyWindow(window_); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

bool BecomesForeground(HWND window) {
  return WaitUntil([&] { return GetForegroundWindow() == window; });
}

// A point of the title bar between its icon and its buttons, another one each round: two
// clicks at one place would make a double click.
POINT TitleBarPoint(HWND window, int round) {
  const RECT frame = driver::ScreenRect(window);
  const RECT client = driver::ClientScreenRect(window);
  const int across = frame.right - frame.left;
  return {frame.left + across / 4 + (round % 3) * across / 6, (frame.top + client.top) / 2};
}

enum class Switch {
  kForeground,      // another window to the front, then the trainer's
  kTitleBarClick,   // a click on another window's title bar, then on the trainer's
  kSecondInstance,  // a second trainer opened, and closed with Alt+F4
};

struct SwitchCase {
  Switch how;
  const char* name;
};

constexpr SwitchCase kSwitches[] = {
    {Switch::kForeground, "another window to the front, then the trainer's"},
    {Switch::kTitleBarClick, "a click on another window's title bar, then on the trainer's"},
    {Switch::kSecondInstance, "a second trainer opened and closed with Alt+F4"},
};

// Takes the activation away from the trainer's window and gives it back as the case says.
void SwitchAwayAndBack(HWND window, Switch how, const std::string& dir, int round) {
  if (how == Switch::kSecondInstance) {
    driver::Program second(dir);
    const HWND other = second.WaitMainWindow();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, window);
    ASSERT_TRUE(BecomesForeground(other));
    PressKeys({VK_MENU, VK_F4}, other);
    ASSERT_EQ(second.WaitExit(), 0u);
    ASSERT_TRUE(BecomesForeground(window));
    return;
  }
  const OtherWindow other;
  if (how == Switch::kForeground) {
    ASSERT_TRUE(SetForegroundWindow(other.get()));
  } else {
    mouse_input::ClickAt(TitleBarPoint(other.get(), round));
  }
  ASSERT_TRUE(BecomesForeground(other.get()));
  if (how == Switch::kForeground) {
    ASSERT_TRUE(SetForegroundWindow(window));
  } else {
    mouse_input::ClickAt(TitleBarPoint(window, round));
  }
  ASSERT_TRUE(BecomesForeground(window));
  driver::Sync(window);
}

// The focus stays on X2 through any number of switches, and Space goes on toggling X2.
void ExpectFocusSurvives(Switch how) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SetForegroundWindow(window));
  driver::Sync(window);
  for (int tab = 0; tab < 3; ++tab) PressKeys({VK_TAB}, window);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(window) == IDC_INPUT_B; }));
  PressKeys({VK_SPACE}, window);
  ASSERT_TRUE(WaitUntil([&] { return Text(window, IDC_INPUT_B) == " 0"; }));

  const char* const expected[] = {" 1", " 0", " 1"};
  for (int round = 0; round < static_cast<int>(std::size(expected)); ++round) {
    SCOPED_TRACE("switch " + std::to_string(round + 1));
    SwitchAwayAndBack(window, how, dir.path(), round);
    if (::testing::Test::HasFatalFailure()) return;
    WaitUntil([&] { return FocusedId(window) == IDC_INPUT_B; });
    ASSERT_EQ(FocusedId(window), IDC_INPUT_B);
    PressKeys({VK_SPACE}, window);
    WaitUntil([&] { return Text(window, IDC_INPUT_B) == expected[round]; });
    ASSERT_EQ(Text(window, IDC_INPUT_B), expected[round]);
    // Nothing else moved: still the first element, both ways open.
    EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), " Элемент ИЛИ");
    EXPECT_TRUE(Enabled(window, IDC_BACK));
  }
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Keyboard, TheFocusSurvivesSwitchingWindows) {
  for (const SwitchCase& switchCase : kSwitches) {
    SCOPED_TRACE(switchCase.name);
    ExpectFocusSurvives(switchCase.how);
  }
}

// A control disabled while the window was in the background cannot take the focus back: it
// goes to the first enabled control of the tab order instead.
TEST(Keyboard, AControlDisabledMeanwhileHandsTheFocusToTheFirstEnabledOne) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SetForegroundWindow(window));
  driver::Sync(window);
  const KeyStep toTheLast[] = {
      {VK_TAB, false, kNext, 1, true, true},
      {VK_SPACE, false, kNext, 2, true, true},
      {VK_SPACE, false, kNext, 3, true, true},
      {VK_SPACE, false, kNext, 4, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(Walk(window, toTheLast, 0));

  {
    const OtherWindow other;
    ASSERT_TRUE(SetForegroundWindow(other.get()));
    ASSERT_TRUE(BecomesForeground(other.get()));
    // The click's notification at the end of the range, sent while the window is in the
    // background (a click itself would take the activation back first).
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(trainer_window::Control(window, IDC_NEXT)),
                        SMTO_NORMAL, 10000, &ignored);
    ASSERT_FALSE(Enabled(window, IDC_NEXT));
    ASSERT_TRUE(SetForegroundWindow(window));
    ASSERT_TRUE(BecomesForeground(window));
  }
  ExpectShows(window, {0, false, kBack, 4, true, false}, 4);
  Press(window, {VK_SPACE, false, kBack, 3, true, true});
  ExpectShows(window, {0, false, kBack, 3, true, true}, 5);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace
