#pragma once
// What the end-to-end tests of the trainer do to the running program's main window: clicks
// that wait for their handling, the controls' states, and screen pixels of the client area.

#include <windows.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"

namespace trainer_window {

inline HWND Control(HWND window, int id) { return GetDlgItem(window, id); }

// A click, and then everything it did; a click that opens a message box returns while the box
// is open.
inline void Press(HWND window, int id) { driver::Click(Control(window, id)); }

inline bool Enabled(HWND window, int id) { return IsWindowEnabled(Control(window, id)) != FALSE; }
inline std::string Text(HWND window, int id) { return driver::TextA(Control(window, id)); }

// A point of the client area on the screen; negative coordinates count from the far edge.
inline POINT ClientPoint(HWND window, int x, int y) {
  const RECT client = driver::ClientScreenRect(window);
  return {x >= 0 ? client.left + x : client.right + x, y >= 0 ? client.top + y : client.bottom + y};
}

// The screen pixel once it shows the expected colour, or what it still shows after a while:
// the desktop may take a moment to show what the program has drawn.
inline COLORREF PixelOnceItIs(POINT at, COLORREF expected, DWORD timeoutMs = 3000) {
  const DWORD start = GetTickCount();
  COLORREF pixel = driver::ScreenPixel(at.x, at.y);
  while (pixel != expected && GetTickCount() - start < timeoutMs) {
    driver::Pause(20);
    pixel = driver::ScreenPixel(at.x, at.y);
  }
  return pixel;
}

// Places where no control lies: the client's top left, its centre and its bottom right.
inline POINT BareTopLeft(HWND window) { return ClientPoint(window, 4, 4); }
inline POINT BareCentre(HWND window) {
  const RECT client = driver::ClientScreenRect(window);
  return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}
inline POINT BareBottomRight(HWND window) { return ClientPoint(window, -4, -4); }

// Answers a message box with OK and waits until it is gone and the window has gone on.
inline void CloseMessageBox(HWND box, HWND window) {
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  for (int i = 0; i < 250 && IsWindow(box); ++i) driver::Pause(20);
  driver::Sync(window);
  driver::Sync(window);
}

// The control with the keyboard focus in the program's thread, or null.
inline HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// The focused control's identifier; 0 when no window or the main window itself has the focus.
inline int FocusedId(HWND window) {
  const HWND focus = FocusedWindow(window);
  return focus && focus != window ? GetDlgCtrlID(focus) : 0;
}

// Keys as the user types them: the system delivers them to the foreground window's focus.
inline void PressKeys(std::initializer_list<WORD> keys, HWND window) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    inputs.push_back(down);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(up);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // Input is queued behind sent messages: the second answer comes after the keys were handled.
  driver::Pause(20);
  driver::Sync(window);
  driver::Sync(window);
}

// Polls a condition on the program's windows until it holds or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 5000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    driver::Pause(10);
  }
  return true;
}

// The program's desktop shares this process's system colours.
inline COLORREF FaceColour() { return GetSysColor(COLOR_BTNFACE); }

}  // namespace trainer_window
