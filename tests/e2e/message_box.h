#pragma once
// The program's message boxes as the screen shows them: their controls, and the icon compared
// pixel by pixel with the system's own icons.

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/driver/driver.h"

namespace message_box {

inline std::vector<HWND> VisibleChildren(HWND window, const char* className) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child) && lstrcmpiA(driver::ClassName(child).c_str(), className) == 0) {
      found.push_back(child);
    }
  }
  return found;
}

// The pixels of `area` that differ from `icon` drawn on the area's background colour.
inline int PixelsUnlikeIcon(const RECT& area, HICON icon) {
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

// MB_ICONERROR: the box's one icon on the screen is the system's error icon, and clearly
// none of the other three.
inline void ExpectErrorIcon(HWND box) {
  std::vector<HWND> icons;
  for (const HWND label : VisibleChildren(box, "Static")) {
    if ((GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icons.push_back(label);
  }
  ASSERT_EQ(icons.size(), 1u);
  const RECT iconArea = driver::ClientScreenRect(icons[0]);
  const HICON error = LoadIconA(nullptr, IDI_ERROR);
  // The box may take a moment to paint.
  int unlikeError = PixelsUnlikeIcon(iconArea, error);
  for (int i = 0; i < 100 && unlikeError != 0; ++i) {
    driver::Pause(30);
    unlikeError = PixelsUnlikeIcon(iconArea, error);
  }
  EXPECT_EQ(unlikeError, 0);
  for (const LPCSTR other : {IDI_WARNING, IDI_INFORMATION, IDI_QUESTION}) {
    EXPECT_GT(PixelsUnlikeIcon(iconArea, LoadIconA(nullptr, other)), unlikeError + 50);
  }
}

}  // namespace message_box
