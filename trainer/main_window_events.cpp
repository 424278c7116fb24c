#include "trainer/main_window_events.h"

#include "app/control_table.h"
#include "app/main_window.h"
#include "trainer/element_picture.h"

namespace {

// The notification code of a WM_COMMAND that an accelerator sends; a navigation button
// steps on it as on a click.
constexpr int kAcceleratorNotification = 1;

bool IsStepCode(int code) { return code == BN_CLICKED || code == kAcceleratorNotification; }

int OnInitDialog(HWND window) {
  MeasureClientArea(window);
  // Start-up has found the file, and the window is not visible yet: no test, no redraw.
  elementPicture.bitmap =
      LoadPictureFile(kFirstPictureFile, elementPicture.width, elementPicture.height);
  trainerState.elementNumber = kFirstElement;
  elementPicture.element = kFirstElement;
  return 1;
}

int OnDestroy() {
  DeleteObject(elementPicture.bitmap);
  elementPicture.bitmap = nullptr;
  return 0;
}

int OnEraseBackground(HWND window, HDC target) {
  if (!elementPicture.bitmap) {
    // No picture (a file that is no bitmap): the face colour, never stale pixels.
    RECT client;
    GetClientRect(window, &client);
    FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  const HDC memory = CreateCompatibleDC(target);
  SelectObject(memory, elementPicture.bitmap);
  BitBlt(target, 0, 0, elementPicture.width, elementPicture.height, memory, 0, 0, SRCCOPY);
  // Deleting the context lets go of the picture; selecting the old bitmap back first would
  // cost as much as the copy itself under Wine.
  DeleteDC(memory);
  return 1;
}

void OnInputClicked(int id, InputLevel& input) {
  input = ToggleInput(input);
  SetWindowTextA(GetDlgItem(mainWindow, id), LevelText(input).data());
  EvaluateElement();
}

// Disables a navigation button. Had it the keyboard focus, the focus goes to the other one the
// way the dialog manager moves it: a disabled window keeps no focus, and with none the keyboard
// reaches no control until the mouse gives one the focus again.
void DisableNavigationButton(int id, int other) {
  const HWND button = GetDlgItem(mainWindow, id);
  const bool focused = GetFocus() == button;
  EnableWindow(button, FALSE);
  if (focused) {
    SendMessageA(mainWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(mainWindow, other)),
                 TRUE);
  }
}

// One step towards the other end of the range: a click at the end disables the clicked button.
void OnNavigationClicked(HWND window, int clicked, int other, int step) {
  MeasureClientArea(window);
  // The other button first, so that it can take the focus from a clicked one disabled here.
  EnableWindow(GetDlgItem(mainWindow, other), TRUE);
  if (!StepElement(trainerState, step)) DisableNavigationButton(clicked, other);
  const PictureReload reload = ReloadElementPicture();
  // The way on is closed before the message shows, so that no click on it lands meanwhile.
  if (reload == PictureReload::kFileMissingAhead) DisableNavigationButton(IDC_NEXT, IDC_BACK);
  if (reload != PictureReload::kFileFound) ReportMissingPicture();
  for (const int id : {IDC_INPUT_A, IDC_INPUT_B, IDC_OUTPUT}) {
    SetWindowTextA(GetDlgItem(mainWindow, id), kNotEnteredText);
  }
  EvaluateElement();
}

int OnCommand(HWND window, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDC_INPUT_A) {
    OnInputClicked(IDC_INPUT_A, trainerState.inputA);
  } else if (id == IDC_INPUT_B) {
    OnInputClicked(IDC_INPUT_B, trainerState.inputB);
  } else if (id == IDC_BACK) {
    if (IsStepCode(code)) OnNavigationClicked(window, IDC_BACK, IDC_NEXT, -1);
  } else if (id == IDC_NEXT) {
    if (IsStepCode(code)) OnNavigationClicked(window, IDC_NEXT, IDC_BACK, +1);
  }
  return 0;
}

}  // namespace

int HandleMainWindowEvent(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return OnInitDialog(window);
  if (message == WM_DESTROY) return OnDestroy();
  if (message == WM_ERASEBKGND) return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
  if (message == WM_COMMAND) return OnCommand(window, wParam);
  return 0;
}

int DialogUnitsFromPixels(int pixels, int mappedPer1000) {
  if (mappedPer1000 == 0) return 0;
  const long long numerator = 1000LL * pixels;
  const long long magnitude = numerator < 0 ? -numerator : numerator;
  const long long divisor = mappedPer1000 < 0 ? -mappedPer1000 : mappedPer1000;
  const long long rounded = (2 * magnitude + divisor) / (2 * divisor);
  return static_cast<int>(((numerator < 0) != (mappedPer1000 < 0)) ? -rounded : rounded);
}

void MeasureClientArea(HWND window) {
  elementPicture.width = 0;
  elementPicture.height = 0;
  RECT client{};
  GetClientRect(window, &client);
  RECT perThousand{0, 0, 1000, 1000};
  if (!MapDialogRect(window, &perThousand)) return;
  RECT units{0, 0, DialogUnitsFromPixels(client.right, perThousand.right),
             DialogUnitsFromPixels(client.bottom, perThousand.bottom)};
  if (!MapDialogRect(window, &units)) return;
  elementPicture.width = units.right;
  elementPicture.height = units.bottom;
}
