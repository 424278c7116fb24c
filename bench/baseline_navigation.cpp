// Navigation baseline: the main window's dialog template with the controls of the control
// table (the link as a plain label: its class is the program's own), all in the dialog font.
// A click on a navigation button loads the next or previous element's picture with LoadImageA
// at the client's size, releases the old one, redraws the window with its controls, and sets
// the texts a step must set: the two inputs and the output back to their first texts, and a
// name for the element. The background erase copies the picture 1:1. Nothing else: no
// trainer, no evaluation, no colours or fonts of its own.

#include "bench/baseline_window.h"

namespace {

constexpr int kFirstElement = 1;
constexpr int kLastElement = 4;

HWND window;
HBITMAP picture;
int pictureWidth;
int pictureHeight;
int element = kFirstElement;

constexpr int kResetControls[] = {IDC_INPUT_A, IDC_INPUT_B, IDC_OUTPUT};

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
  for (const ControlRow& row : kControlTable) {
    for (const int id : kResetControls) {
      if (row.id == id) SetWindowTextA(GetDlgItem(window, id), row.text);
    }
  }
  char name[] = " Элемент 0";
  name[sizeof name - 2] = static_cast<char>('0' + element);
  SetWindowTextA(GetDlgItem(window, IDC_ELEMENT_NAME), name);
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

}  // namespace

extern "C" void WINAPI BaselineStart() {
  window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &kMainDialogTemplate.header,
                                      nullptr, BaselineDialogProc, 0);
  baseline::CreateControls(window, "STATIC");
  RECT client{};
  GetClientRect(window, &client);
  pictureWidth = client.right;
  pictureHeight = client.bottom;
  picture = LoadElementPicture(element);
  baseline::RunWindow(window);
  DeleteObject(picture);
  ExitProcess(0);
}
