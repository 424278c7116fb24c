#pragma once
// What every baseline shares with tervix.exe: the main window's classic dialog template
// (style, extended style, place, size, dialog font, no controls) and the modal loop's shape.
// A baseline does the least a program of this kind must do, so that tervix.exe is measured
// against it.

#include <windows.h>

#include "app/main_dialog_template.h"

namespace baseline {

// The picture copied 1:1 as the window's background with the calls every erase of a dialog
// must make: a memory context for the picture, the copy, the context deleted again (which
// lets go of the picture), and the dialog's message result.
inline INT_PTR ErasePicture(HWND dialog, HDC target, HBITMAP picture, int width, int height) {
  const HDC memory = CreateCompatibleDC(target);
  SelectObject(memory, picture);
  BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  DeleteDC(memory);
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
  return TRUE;
}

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
