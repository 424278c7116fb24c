#pragma once
// What every baseline shares with tervix.exe: the main window's classic dialog template
// (style, extended style, place, size, dialog font, no controls) and the modal loop's shape.
// A baseline does the least a program of this kind must do, so that tervix.exe is measured
// against it.

#include <windows.h>

#include <array>
#include <cstddef>

#include "app/control_table.h"

namespace baseline {

template <std::size_t N>
constexpr std::array<WCHAR, N> WidenBytes(const char (&text)[N]) {
  std::array<WCHAR, N> wide{};
  for (std::size_t i = 0; i < N; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  return wide;
}

struct alignas(4) DialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  std::array<WCHAR, 7> title;
  WORD pointSize;
  std::array<WCHAR, 14> face;
};

inline constexpr DialogTemplate kDialogTemplate{
    {kMainWindowStyle, kMainWindowExStyle, 0, static_cast<short>(kMainWindowRect.x),
     static_cast<short>(kMainWindowRect.y), static_cast<short>(kMainWindowRect.width),
     static_cast<short>(kMainWindowRect.height)},
    0,
    0,
    WidenBytes("Tervix"),
    kDialogFontPointSize,
    WidenBytes("MS Sans Serif"),
};

// Shows the window and runs the same loop as the program's modal run until it is gone.
inline void RunWindow(HWND window) {
  ShowWindow(window, SW_SHOW);
  while (IsWindow(window)) {
    MSG message;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) break;
    if (IsWindow(window) && IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace baseline
