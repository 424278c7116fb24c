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

// The controls of the control table in the dialog font, with their first texts; the link in
// the class given (a plain label, or the program's own link label once its class is
// registered), and the element name as a label that names element 1.
inline void CreateControls(HWND window, const char* linkClassName) {
  const WPARAM font = static_cast<WPARAM>(SendMessageA(window, WM_GETFONT, 0, 0));
  for (const ControlRow& row : kControlTable) {
    RECT rect{row.rect.x, row.rect.y, row.rect.x + row.rect.width, row.rect.y + row.rect.height};
    MapDialogRect(window, &rect);
    const HWND control = CreateWindowExA(
        row.exStyle, row.id == IDC_LINK ? linkClassName : row.className,
        row.text ? row.text : " Элемент 1", row.style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, font, 1);
  }
}

// The program's icon, group 102 of the module's resources, at both sizes the window shows.
inline void SetIcons(HWND window) {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  const LPARAM big = reinterpret_cast<LPARAM>(LoadImageA(module, "#102", IMAGE_ICON, 32, 32, 0));
  SendMessageA(window, WM_SETICON, ICON_BIG, big);
  const LPARAM small = reinterpret_cast<LPARAM>(LoadImageA(module, "#102", IMAGE_ICON, 16, 16, 0));
  SendMessageA(window, WM_SETICON, ICON_SMALL, small);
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
