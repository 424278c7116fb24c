// Start-up baselines. Bare: the main window's dialog template, shown, and nothing else: no
// COM, no common controls, no controls, no picture. Built twice more, to tell apart what the
// program must do before its window shows from what it adds itself:
// - BASELINE_PLATFORM: also the program's DLL import ole32, COM for the thread and the
//   common-control classes from the library loaded at run time, as the program's start code
//   and AppMain do;
// - BASELINE_PICTURE: that, and the first picture loaded at the client's size with LoadImageA
//   and copied in the background erase;
// - BASELINE_CONTROLS: that, and the controls of the control table in the dialog font;
// - BASELINE_REQUIRED: that, and the rest of what the program must do before its window
//   shows: its two icons, and the link as the program's own link label, its class included.
// The Close command ends each.

#include "bench/baseline_window.h"

#ifdef BASELINE_REQUIRED
#define BASELINE_CONTROLS 1
#include "linklabel/link_label.h"
#endif
#ifdef BASELINE_CONTROLS
#define BASELINE_PICTURE 1
#endif
#if defined(BASELINE_PLATFORM) || defined(BASELINE_PICTURE)
#include "bench/baseline_platform.h"
#define BASELINE_WITH_PLATFORM 1
#endif

namespace {

#ifdef BASELINE_PICTURE
HBITMAP picture;
int pictureWidth;
int pictureHeight;

INT_PTR EraseBackground(HWND dialog, HDC target) {
  return baseline::ErasePicture(dialog, target, picture, pictureWidth, pictureHeight);
}
#endif

INT_PTR CALLBACK BaselineDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
#ifdef BASELINE_PICTURE
  if (message == WM_ERASEBKGND) return EraseBackground(window, reinterpret_cast<HDC>(wParam));
#endif
  if (message == WM_SYSCOMMAND && LOWORD(wParam) == SC_CLOSE) {
    DestroyWindow(window);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

extern "C" void WINAPI BaselineStart() {
#ifdef BASELINE_WITH_PLATFORM
  baseline::InitPlatform();
#endif
  const HWND window = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), &kMainDialogTemplate.header, nullptr, BaselineDialogProc, 0);
#ifdef BASELINE_REQUIRED
  baseline::SetIcons(window);
  RegisterLinkLabelClass();
  baseline::CreateControls(window, kLinkLabelClassName);
#elif defined(BASELINE_CONTROLS)
  baseline::CreateControls(window, "STATIC");
#endif
#ifdef BASELINE_PICTURE
  RECT client{};
  GetClientRect(window, &client);
  pictureWidth = client.right;
  pictureHeight = client.bottom;
  picture = static_cast<HBITMAP>(
      LoadImageA(nullptr, "1.bmp", IMAGE_BITMAP, pictureWidth, pictureHeight, LR_LOADFROMFILE));
#endif
  baseline::RunWindow(window);
#ifdef BASELINE_WITH_PLATFORM
  CoUninitialize();
#endif
  ExitProcess(0);
}
