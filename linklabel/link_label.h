#pragma once
// A self-drawn link: underlined blue text on the button face, a hand over the text, and a
// press that asks the shell to open an address. The window text holds both: the shown part,
// ";", the address.

#include <windows.h>
// After windows.h, which it needs; only for the type of ShellExecuteA.
#include <shellapi.h>

inline constexpr char kLinkLabelClassName[] = "PBURL32";

// Shared by every window of the class.
struct LinkLabelState {
  HCURSOR handCursor;
  HCURSOR arrowCursor;
  char textBuffer[128];
  COLORREF textColor;
  COLORREF backColor;
  HBRUSH backBrush;
  LOGFONTA fontDesc;
  HFONT underlinedFont;
  SIZE textExtent;
  // The shell's ShellExecuteA, looked up at the first press and kept for the later ones; null
  // until then.
  decltype(&ShellExecuteA) shellExecute;
};

extern LinkLabelState linkLabelState;

ATOM RegisterLinkLabelClass();
LRESULT CALLBACK LinkLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
