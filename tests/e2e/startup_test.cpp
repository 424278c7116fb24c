#include <gtest/gtest.h>

#include "tests/driver/driver.h"

using driver::Program;
using driver::TempDir;

TEST(Startup, WithoutFirstPictureOnlyTheMessageShowsAndTheExitCodeIsZero) {
  TempDir dir;
  Program program(dir.path());
  ASSERT_TRUE(program.started());
  const HWND box = program.WaitMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), "Ошибка загрузки .Файл 1.bmp не найден . ");
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Startup, CloseCommandEndsWithExitCodeZero) {
  TempDir dir;
  dir.CopyAllPictures();
  Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(driver::TextW(window), L"Тервикс 1.0     Автор Ормакин");
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}
