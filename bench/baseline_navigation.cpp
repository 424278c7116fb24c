// Navigation baseline: the main window's dialog template with the two navigation buttons of
// the control table. A click loads the next or previous element's picture with LoadImageA at
// the client's size, releases the old one and redraws the window; the background erase
// copies the picture 1:1. Nothing else: no trainer, no texts, no other controls.

#include "bench/baseline_window.h"

namespace {

constexpr int kFirstElement = 1;
constexpr int kLastElement = 4;

HWND window;
HBITMAP picture;
int pictureWidth;
int pictureHeight;
int element = kFirstElement;

HBITMAP LoadElementPicture(int number) {
  char name[] = "0.bmp";
  name[0] = static_cast<char>('0' + number);
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, name, IMAGE_BITMAP, pictureWidth, pictureHeight, LR_LOADFROMFILE));
}

void Step(int delta) {
  const int target = element + delta;
  if (target < kFirstElement || target > kLastElement) return;
  element = target;
  const HBITMAP loaded = LoadElementPicture(element);
  DeleteObject(picture);
  picture = loaded;
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

INT_PTR EraseBackground(HWND dialog, HDC target) {
  return baseline::ErasePicture(dialog, target, picture, pictureWidth, pictureHeight);
}

INT_PTR CALLBACK BaselineDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_ERASEBKGND) return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_NEXT) Step(+1);
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_BACK) Step(-1);
  if (message == WM_SYSCOMMAND && LOWORD(wParam) == SC_CLOSE) {
    DestroyWindow(dialog);
    return TRUE;
  }
  return FALSE;
}

void CreateButton(const ControlRow& row, WPARAM font) {
  RECT rect{row.rect.x, row.rect.y, row.rect.x + row.rect.width, row.rect.y + row.rect.height};
  MapDialogRect(window, &rect);
  const HWND button = CreateWindowExA(
      row.exStyle, row.className, row.text, row.style, rect.left, rect.top,
      rect.right - rect.left, rect.bottom - rect.top, window,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(button, WM_SETFONT, font, 1);
}

}  // namespace

extern "C" void WINAPI BaselineStart() {
  window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &kMainDialogTemplate.header,
                                      nullptr, BaselineDialogProc, 0);
  const WPARAM font = static_cast<WPARAM>(SendMessageA(window, WM_GETFONT, 0, 0));
  for (const ControlRow& row : kControlTable) {
    if (row.id == IDC_BACK || row.id == IDC_NEXT) CreateButton(row, font);
  }
  RECT client{};
  GetClientRect(window, &client);
  pictureWidth = client.right;
  pictureHeight = client.bottom;
  picture = LoadElementPicture(element);
  baseline::RunWindow(window);
  DeleteObject(picture);
  ExitProcess(0);
}
