#pragma once
// The mouse as the user moves and clicks it: input through the system, which reaches whatever
// window lies under the pointer, disabled or not, title bar or client area, as a real click
// would. Every end-to-end test that clicks with the mouse clicks through here.

#include <windows.h>

#include <cstdint>

#include "tests/driver/driver.h"

namespace mouse_input {

// A screen coordinate as the normalised absolute coordinate of MOUSEEVENTF_ABSOLUTE, whose 0
// to 65535 span the primary screen from its first pixel to its last (extent: the screen's
// width or height). Rounded up, not to the nearest: the system maps the coordinate back by
// rounding down, and the value rounded up is the one that falls inside the pixel (rounded to
// the nearest, a point one pixel in from the edge would land on the edge).
constexpr LONG Normalised(int pixel, int extent) {
  if (extent <= 1) return 0;
  const std::int64_t span = extent - 1;
  return static_cast<LONG>((static_cast<std::int64_t>(pixel) * 65535 + span - 1) / span);
}

// The pointer moved to a point of the primary screen.
inline INPUT MoveTo(POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = Normalised(at.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = Normalised(at.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

// The left button pressed and released at a point of the screen, with no rest before: for a
// pointer that already rests there (ClickAt moves it there first).
inline void PressAt(POINT at) {
  INPUT inputs[2]{MoveTo(at), MoveTo(at)};
  inputs[0].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// A left click at a point of the screen: the pointer moves there first and rests a moment, as
// a hand's would, so that the window under it has seen the pointer before the press; the
// button is then pressed and released there.
inline void ClickAt(POINT at) {
  INPUT move = MoveTo(at);
  SendInput(1, &move, sizeof(INPUT));
  driver::Pause(50);
  PressAt(at);
}

// The centre of a window on the screen, where a click on it lands.
inline POINT CentreOf(HWND window) {
  const RECT r = driver::ScreenRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace mouse_input
