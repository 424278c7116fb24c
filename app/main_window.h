#pragma once
// Start-up, the main window and its modal run.

#include <windows.h>

// The main window; zero until it is created, then kept for the rest of the run.
extern HWND mainWindow;

// Title of the program's message boxes.
inline constexpr char kShortTitle[] = "Tervix 1.0";

// The main window's event handler, called by the dialog procedure once attached.
using MainWindowEventHandler = int (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int AppMain();
INT_PTR ShowMainWindow(HWND owner);

// Steps of ShowMainWindow, open to the tests: the hidden, fully built window, and its run.
HWND BuildMainWindow(HWND owner);
INT_PTR RunMainWindowModal(MainWindowEventHandler handler);
// The handler's window initialisation (WM_INITDIALOG, window still hidden), then the handler
// attached to the dialog procedure, as the modal run starts; null detaches it again. Lets the
// tests drive the real message path without the modal loop.
void AttachMainWindowHandler(MainWindowEventHandler handler);
void EndMainWindowRun(INT_PTR result);

// The display font's height on a screen of the given pixels per logical inch: a character
// height (negative) of 14 points, the quotient truncated toward zero (96 dpi gives -18).
inline constexpr int kDisplayFontPoints = 14;
constexpr int DisplayFontHeight(int pixelsPerInch) {
  return -(pixelsPerInch * kDisplayFontPoints) / 72;
}
void FillDisplayLogFont(LOGFONTA& font);
INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The bold font of the inputs, the output and the element name; ShowMainWindow deletes it.
extern HFONT displayFont;
