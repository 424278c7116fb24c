#pragma once
// The main window's classic dialog template: style, place, size, title and dialog font, and
// no controls, which are added once the window exists.

#include <windows.h>

#include <array>
#include <cstddef>

#include "app/control_table.h"

// The template's strings are single bytes widened to 16 bits with no code-page conversion,
// so only ASCII goes in; the Cyrillic caption follows through SetWindowTextA.
template <std::size_t N>
constexpr std::array<WCHAR, N> WidenBytes(const char (&text)[N]) {
  std::array<WCHAR, N> wide{};
  for (std::size_t i = 0; i < N; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  return wide;
}

// A classic dialog template without controls: they are added once the window exists.
struct alignas(4) MainDialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  std::array<WCHAR, 7> title;
  WORD pointSize;
  std::array<WCHAR, 14> face;
};

inline constexpr MainDialogTemplate kMainDialogTemplate{
    {kMainWindowStyle, kMainWindowExStyle, 0, static_cast<short>(kMainWindowRect.x),
     static_cast<short>(kMainWindowRect.y), static_cast<short>(kMainWindowRect.width),
     static_cast<short>(kMainWindowRect.height)},
    0,
    0,
    WidenBytes("Tervix"),
    kDialogFontPointSize,
    WidenBytes("MS Sans Serif"),
};
