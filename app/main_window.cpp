#include "app/main_window.h"

// The common-control request's type and bits only: the library itself is looked up at run
// time, so that the program starts without it as well.
#include <commctrl.h>

#include <array>
#include <cstddef>

#include "app/control_table.h"
#include "app/file_exists.h"
#include "app/main_dialog_template.h"
#include "linklabel/link_label.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

HWND mainWindow;
HFONT displayFont;

namespace {

constexpr char kCaption[] = "Тервикс 1.0     Автор Ормакин";
constexpr char kStartupMessage[] = "Ошибка загрузки .Файл 1.bmp не найден . ";
constexpr char kIconResource[] = "#102";
constexpr char kDisplayFontFace[] = "Arial CYR";
constexpr int kBigIconSize = 32;
constexpr int kSmallIconSize = 16;

constexpr char kCommonControlsLibrary[] = "COMCTL32.DLL";
constexpr char kInitCommonControlsEx[] = "InitCommonControlsEx";
constexpr char kInitCommonControls[] = "InitCommonControls";
constexpr INITCOMMONCONTROLSEX kCommonControlRequest{
    sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES};

// The modal run's answer to a message queue that cannot be read (GetMessageA gives -1, and
// the message it was to fill holds nothing): the run ends as the Close command ends it, and
// the quit request passed on carries the program's one exit code.
constexpr int kQuitCodeAfterQueueError = 0;

// Entry i belongs to row i of kColourPairTable. The brush stays ours after WM_CTLCOLORSTATIC
// returns it: the system paints with it and does not delete it, so it must outlive the labels.
struct ColourPair {
  COLORREF textColor;
  COLORREF backColor;
  HBRUSH brush;
};
std::array<ColourPair, kColourPairTable.size()> colourPairs;

HICON bigIcon;
HICON smallIcon;

// Null until the modal run attaches it: creation-time messages get the default handling.
MainWindowEventHandler attachedHandler;
INT_PTR runResult;

// The control that had the keyboard focus when the window last lost the activation.
HWND focusAtDeactivation;

void CreateControl(const ControlRow& row, const char* text, HFONT dialogFont) {
  // MapDialogRect scales edges by the dialog font, so width and height go in as right and bottom:
  // the link's {137, 220, 75, 10} becomes 137, 220, 212, 230, and the pixel size is the difference
  // afterwards.
  RECT rect{row.rect.x, row.rect.y, row.rect.x + row.rect.width, row.rect.y + row.rect.height};
  MapDialogRect(mainWindow, &rect);
  const HWND control = CreateWindowExA(
      row.exStyle, row.className, text, row.style, rect.left, rect.top, rect.right - rect.left,
      rect.bottom - rect.top, mainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
      GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), 1);
}

void SetIcons() {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  bigIcon = static_cast<HICON>(LoadImageA(module, kIconResource, IMAGE_ICON, kBigIconSize,
                                         kBigIconSize, LR_DEFAULTCOLOR));
  if (!bigIcon) return;
  SendMessageA(mainWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  smallIcon = static_cast<HICON>(LoadImageA(module, kIconResource, IMAGE_ICON, kSmallIconSize,
                                           kSmallIconSize, LR_DEFAULTCOLOR));
  SendMessageA(mainWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

void AssignColourPairs() {
  for (std::size_t i = 0; i < kColourPairTable.size(); ++i) {
    colourPairs[i] = {kColourPairTable[i].textColor, kColourPairTable[i].backColor,
                      CreateSolidBrush(kColourPairTable[i].backColor)};
  }
}

// Runs at WM_NCDESTROY, when the child controls are already gone and can no longer ask for a
// brush. The display font is not freed here: ShowMainWindow deletes it after the loop.
void ReleaseWindowResources() {
  for (ColourPair& pair : colourPairs) {
    DeleteObject(pair.brush);
    pair.brush = nullptr;
  }
  DestroyIcon(bigIcon);
  DestroyIcon(smallIcon);
  bigIcon = smallIcon = nullptr;
  focusAtDeactivation = nullptr;
}

INT_PTR OnCtlColorStatic(HDC dc, HWND control) {
  for (std::size_t i = 0; i < kColourPairTable.size(); ++i) {
    if (control == GetDlgItem(mainWindow, kColourPairTable[i].id)) {
      SetTextColor(dc, colourPairs[i].textColor);
      SetBkColor(dc, colourPairs[i].backColor);
      return reinterpret_cast<INT_PTR>(colourPairs[i].brush);
    }
  }
  return FALSE;
}

bool IsActivation(UINT message, WPARAM wParam) {
  const WORD state = LOWORD(wParam);
  return message == WM_ACTIVATE &&
         (state == WA_INACTIVE || state == WA_ACTIVE || state == WA_CLICKACTIVE);
}

// The dialog manager's own activation handling is kept out (it would also move the focus on
// its own), so the focus is kept here: a learner who switches to another window and back
// goes on with the control they left, and a Space then does not press «<<Назад» instead.
INT_PTR OnActivate(HWND window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    // Only a control of this window is kept; focus elsewhere is stored as null, which sends the
    // next activation to the first enabled tab stop.
    focusAtDeactivation = focus && IsChild(window, focus) ? focus : nullptr;
    return TRUE;
  }
  HWND focus = focusAtDeactivation;
  // Disabled meanwhile (a navigation button at the end of the range), or never saved.
  if (!focus || !IsChild(window, focus) || !IsWindowEnabled(focus)) {
    focus = GetNextDlgTabItem(window, nullptr, FALSE);
  }
  if (focus) SetFocus(focus);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsActivation(message, wParam)) return OnActivate(window, wParam);
  const int handled = attachedHandler ? attachedHandler(window, message, wParam, lParam) : 0;
  if (message == WM_NCDESTROY) ReleaseWindowResources();
  if (handled != 0) {
    // A dialog procedure's return value mostly says just that the message was handled; the sender
    // gets the value stored here. A handler result of 0 therefore means unhandled and goes on to
    // the defaults below.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, handled);
    return handled;
  }
  if (message == WM_CTLCOLORSTATIC) {
    return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  }
  if (message == WM_SYSCOMMAND && LOWORD(wParam) == SC_CLOSE) {
    EndMainWindowRun(0);
    return TRUE;
  }
  return FALSE;
}

void FillDisplayLogFont(LOGFONTA& font) {
  font = LOGFONTA{};
  const HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // At 120 pixels per inch, 120 * 14 = 1680, and 1680 / 72 truncates to 23, so the height is -23.
  font.lfHeight = DisplayFontHeight(pixelsPerInch);
  font.lfWeight = FW_BOLD;
  font.lfCharSet = RUSSIAN_CHARSET;
  static_assert(sizeof kDisplayFontFace <= sizeof font.lfFaceName);
  for (std::size_t i = 0; i < sizeof kDisplayFontFace; ++i) font.lfFaceName[i] = kDisplayFontFace[i];
}

HWND BuildMainWindow(HWND owner) {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  mainWindow = CreateDialogIndirectParamA(module, &kMainDialogTemplate.header, owner,
                                          MainDialogProc, 0);
  const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(mainWindow, WM_GETFONT, 0, 0));
  SetIcons();
  SetWindowTextA(mainWindow, kCaption);

  // Reads trainerState, so ShowMainWindow calls InitTrainerState first. The buffer must live
  // through the loop because the row with null text uses it.
  const ElementLabelBuffer elementLabel = ElementLabelText(trainerState.gateName);
  for (const ControlRow& row : kControlTable) {
    if (row.id == IDC_LINK) continue;  // after its class is registered
    CreateControl(row, row.text ? row.text : elementLabel.data(), dialogFont);
  }
  AssignColourPairs();

  LOGFONTA description;
  FillDisplayLogFont(description);
  displayFont = CreateFontIndirectA(&description);
  for (const int id : kDisplayFontControls) {
    SendMessageA(GetDlgItem(mainWindow, id), WM_SETFONT, reinterpret_cast<WPARAM>(displayFont), 0);
  }

  RegisterLinkLabelClass();
  // The link must stay the last row of kControlTable: the loop above skips it by identifier, and
  // this line takes it by position.
  CreateControl(kControlTable.back(), kControlTable.back().text, dialogFont);
  return mainWindow;
}

void AttachMainWindowHandler(MainWindowEventHandler handler) {
  // The window initialisation, while the window is still hidden; the WM_INITDIALOG of the
  // dialog manager went by before the handler was attached.
  if (handler) handler(mainWindow, WM_INITDIALOG, reinterpret_cast<WPARAM>(mainWindow), 0);
  // Assigned after the call above, so messages the initialisation itself sends to the window at
  // the start of a modal run do not re-enter the handler.
  attachedHandler = handler;
}

INT_PTR RunMainWindowModal(MainWindowEventHandler handler) {
  runResult = 0;
  AttachMainWindowHandler(handler);
  const HWND owner = GetWindow(mainWindow, GW_OWNER);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(mainWindow, SW_SHOW);
  while (IsWindow(mainWindow)) {
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // Someone asked the thread to quit: close the window, then pass the request on.
      EndMainWindowRun(0);
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) {
      EndMainWindowRun(0);
      PostQuitMessage(kQuitCodeAfterQueueError);
      break;
    }
    if (IsWindow(mainWindow) && IsDialogMessageA(mainWindow, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (owner) SetFocus(owner);
  AttachMainWindowHandler(nullptr);
  return runResult;
}

void EndMainWindowRun(INT_PTR result) {
  SendMessageA(mainWindow, WM_CLOSE, 0, 0);
  const HWND owner = GetWindow(mainWindow, GW_OWNER);
  // Done before DestroyWindow: with the owner still disabled, the system would activate some other
  // window instead of it.
  if (owner) EnableWindow(owner, TRUE);
  runResult = result;
  DestroyWindow(mainWindow);
}

INT_PTR ShowMainWindow(HWND owner) {
  if (!FileExists(kFirstPictureFile)) {
    MessageBoxA(nullptr, kStartupMessage, kShortTitle, MB_OK | MB_ICONERROR);
    return 0;
  }
  InitTrainerState();
  BuildMainWindow(owner);
  const INT_PTR result = RunMainWindowModal(HandleMainWindowEvent);
  DeleteObject(displayFont);
  return result;
}

namespace {

// The common-control classes through the library's own functions, found in the module:
// InitCommonControlsEx with the program's request, or where the module has none
// InitCommonControls; where it has neither, nothing.
void InitCommonControlsFrom(HMODULE commonControls) {
  using InitExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  using InitFunction = void(WINAPI*)();
  if (const auto initEx = reinterpret_cast<InitExFunction>(
          reinterpret_cast<void*>(GetProcAddress(commonControls, kInitCommonControlsEx)))) {
    initEx(&kCommonControlRequest);
  } else if (const auto init = reinterpret_cast<InitFunction>(
                 reinterpret_cast<void*>(GetProcAddress(commonControls, kInitCommonControls)))) {
    init();
  }
}

}  // namespace

int AppMain() {
  if (const HMODULE commonControls = LoadLibraryA(kCommonControlsLibrary)) {
    InitCommonControlsFrom(commonControls);
    FreeLibrary(commonControls);
  }
  ShowMainWindow(nullptr);
  return 0;
}
