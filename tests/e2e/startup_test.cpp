// How the program starts and ends: without the first picture only the start-up message shows;
// with it, the window runs until its Close command, and the exit code is 0 either way.

#include <gtest/gtest.h>

#include <vector>

#include "tests/driver/driver.h"
#include "tests/e2e/message_box.h"

using driver::Program;
using driver::TempDir;

namespace {

using message_box::VisibleChildren;

}  // namespace

TEST(Startup, WithoutFirstPictureOnlyTheMessageShowsAndTheExitCodeIsZero) {
  TempDir dir;
  // The other pictures do not matter: only "1.bmp" is looked for.
  for (int element = 2; element <= 4; ++element) dir.CopyPicture(element);
  Program program(dir.path());
  ASSERT_TRUE(program.started());
  const HWND box = program.WaitMessageBox();
  ASSERT_NE(box, nullptr);
  driver::Pause(300);  // the box has painted

  EXPECT_EQ(driver::TextA(box), "Tervix 1.0");
  EXPECT_EQ(driver::TextW(box), L"Tervix 1.0");
  EXPECT_EQ(driver::MessageBoxText(box), "Ошибка загрузки .Файл 1.bmp не найден . ");
  EXPECT_EQ(driver::TextW(GetDlgItem(box, 0xFFFF)), L"Ошибка загрузки .Файл 1.bmp не найден . ");
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(program.TopLevelWindows(), std::vector<HWND>{box});

  // MB_OK: one button, OK.
  const std::vector<HWND> buttons = VisibleChildren(box, "Button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);

  message_box::ExpectErrorIcon(box);

  driver::Click(buttons[0]);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// The system menu's Close item sends this command.
TEST(Startup, CloseCommandEndsWithExitCodeZero) {
  TempDir dir;
  dir.CopyAllPictures();
  Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(driver::TextW(window), L"Тервикс 1.0     Автор Ормакин");
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
  EXPECT_FALSE(IsWindow(window));
}
