// How the program starts and ends: without the first picture only the start-up message shows;
// with it, the window runs until its Close command, and the exit code is 0 either way.

#include <gtest/gtest.h>

#include <vector>

#include "tests/driver/driver.h"

using driver::Program;
using driver::TempDir;

namespace {

std::vector<HWND> VisibleChildren(HWND window, const char* className) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child) && lstrcmpiA(driver::ClassName(child).c_str(), className) == 0) {
      found.push_back(child);
    }
  }
  return found;
}

// The pixels of `area` that differ from `icon` drawn on the area's background colour.
int PixelsUnlikeIcon(const RECT& area, HICON icon) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  // The corner of the icon images is transparent: it shows the background.
  const HBRUSH background = CreateSolidBrush(GetPixel(screen, area.left, area.top));
  const RECT whole{0, 0, width, height};
  FillRect(memory, &whole, background);
  DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (GetPixel(memory, x, y) != GetPixel(screen, area.left + x, area.top + y)) ++differing;
    }
  }
  SelectObject(memory, previous);
  DeleteObject(background);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return differing;
}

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

  // MB_ICONERROR: the icon on the screen is the system's error icon, not another one.
  std::vector<HWND> icons;
  for (const HWND label : VisibleChildren(box, "Static")) {
    if ((GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icons.push_back(label);
  }
  ASSERT_EQ(icons.size(), 1u);
  const RECT iconArea = driver::ClientScreenRect(icons[0]);
  const int unlikeError = PixelsUnlikeIcon(iconArea, LoadIconA(nullptr, IDI_ERROR));
  EXPECT_EQ(unlikeError, 0);
  for (const LPCSTR other : {IDI_WARNING, IDI_INFORMATION, IDI_QUESTION}) {
    EXPECT_GT(PixelsUnlikeIcon(iconArea, LoadIconA(nullptr, other)), unlikeError + 50);
  }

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
