#include "linklabel/link_label.h"

#include <cstring>
#include <string_view>

LinkLabelState linkLabelState;

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr char kShellLibrary[] = "shell32.dll";
constexpr char kShellOpenFunction[] = "ShellExecuteA";
constexpr char kOpenVerb[] = "open";
constexpr int kBrowserShowCommand = SW_SHOWNORMAL;  // shown, activated, in its normal size
constexpr int kHelpHandCursor = 106;
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

// The window text, cut to the buffer, into textBuffer; the position of its first ";".
std::size_t ReadWindowText(HWND window) {
  char* text = linkLabelState.textBuffer;
  text[0] = '\0';
  GetWindowTextA(window, text, sizeof linkLabelState.textBuffer);
  return std::string_view(text).find(';');
}

// textBuffer then holds what comes before the first ";", or the whole text.
const char* ReadShownPart(HWND window) {
  const std::size_t separator = ReadWindowText(window);
  if (separator != std::string_view::npos) linkLabelState.textBuffer[separator] = '\0';
  return linkLabelState.textBuffer;
}

// textBuffer then holds everything after the first ";", or the whole text.
const char* ReadAddress(HWND window) {
  const std::size_t separator = ReadWindowText(window);
  char* text = linkLabelState.textBuffer;
  if (separator != std::string_view::npos) {
    std::memmove(text, text + separator + 1, std::strlen(text + separator + 1) + 1);
  }
  return text;
}

HCURSOR LoadHelpHandCursor() {
  char path[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(path, MAX_PATH);
  if (length == 0 || length + sizeof kHelpProgram > MAX_PATH) return nullptr;
  std::memcpy(path + length, kHelpProgram, sizeof kHelpProgram);
  // Only the resources are wanted: mapped as a data file, the help program resolves none of
  // its imports and runs none of its code.
  const HMODULE help = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!help) return nullptr;
  // The cursor lives in the module's resources: keep a copy of our own before releasing it.
  const HCURSOR loaded = LoadCursorA(help, MAKEINTRESOURCEA(kHelpHandCursor));
  const HCURSOR copy = loaded ? CopyCursor(loaded) : nullptr;
  FreeLibrary(help);
  return copy;
}

void OnCreate() {
  LinkLabelState& s = linkLabelState;
  s.textColor = kLinkBlue;
  s.backColor = GetSysColor(COLOR_BTNFACE);
  const HBRUSH replaced = s.backBrush;
  s.backBrush = CreateSolidBrush(s.backColor);
  if (replaced) DeleteObject(replaced);
}

void OnSetFont(HFONT font) {
  LinkLabelState& s = linkLabelState;
  // The font belongs to the sender; only its description is taken.
  GetObjectA(font, sizeof s.fontDesc, &s.fontDesc);
  s.fontDesc.lfUnderline = 1;
  const HFONT replaced = s.underlinedFont;
  s.underlinedFont = CreateFontIndirectA(&s.fontDesc);
  if (replaced) DeleteObject(replaced);
}

void OnMouseMove(HWND window, LPARAM lParam) {
  LinkLabelState& s = linkLabelState;
  const char* shown = ReadShownPart(window);
  const HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, s.underlinedFont);
  GetTextExtentPoint32A(dc, shown, static_cast<int>(std::strlen(shown)), &s.textExtent);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  const unsigned x = LOWORD(lParam);
  const unsigned y = HIWORD(lParam);
  const bool overText = x <= static_cast<unsigned>(s.textExtent.cx) &&
                        y <= static_cast<unsigned>(s.textExtent.cy);
  SetCursor(overText ? s.handCursor : s.arrowCursor);
}

// The shell is needed only once the link is pressed, so the program does not import it: a
// start without a press never loads it. Once loaded it stays, for every later press.
decltype(&ShellExecuteA) ShellOpenFunction() {
  LinkLabelState& s = linkLabelState;
  if (s.shellExecute) return s.shellExecute;
  const HMODULE shell = LoadLibraryA(kShellLibrary);
  if (!shell) return nullptr;
  s.shellExecute = reinterpret_cast<decltype(&ShellExecuteA)>(
      reinterpret_cast<void*>(GetProcAddress(shell, kShellOpenFunction)));
  return s.shellExecute;
}

void OnLeftButtonDown(HWND window) {
  const char* address = ReadAddress(window);
  if (const auto shellExecute = ShellOpenFunction()) {
    shellExecute(nullptr, kOpenVerb, address, nullptr, nullptr, kBrowserShowCommand);
  }
}

void OnPaint(HWND window) {
  LinkLabelState& s = linkLabelState;
  const char* shown = ReadShownPart(window);
  PAINTSTRUCT paint;
  // A pending erase runs inside BeginPaint; the device context is taken after it.
  const HDC dc = BeginPaint(window, &paint);
  SelectObject(dc, s.underlinedFont);
  RECT client;
  GetClientRect(window, &client);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.textColor);
  DrawTextA(dc, shown, -1, &client, DT_SINGLELINE);
  EndPaint(window, &paint);
}

void OnEraseBackground(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, linkLabelState.backBrush);
}

}  // namespace

ATOM RegisterLinkLabelClass() {
  LinkLabelState& s = linkLabelState;
  s.arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  if (const HCURSOR hand = LoadHelpHandCursor()) s.handCursor = hand;
  // Current help programs carry no cursor 106: the system's own hand serves instead.
  if (!s.handCursor) s.handCursor = LoadCursorA(nullptr, IDC_HAND);
  if (!s.handCursor) s.handCursor = s.arrowCursor;

  WNDCLASSA linkClass{};
  linkClass.style = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS;
  linkClass.lpfnWndProc = LinkLabelProc;
  linkClass.hInstance = GetModuleHandleA(nullptr);
  linkClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  linkClass.lpszClassName = kLinkLabelClassName;
  return RegisterClassA(&linkClass);
}

LRESULT CALLBACK LinkLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    OnCreate();
  } else if (message == WM_SETFONT) {
    OnSetFont(reinterpret_cast<HFONT>(wParam));
    return 0;
  } else if (message == WM_MOUSEMOVE) {
    OnMouseMove(window, lParam);
  } else if (message == WM_LBUTTONDOWN) {
    OnLeftButtonDown(window);
    return 0;
  } else if (message == WM_PAINT) {
    OnPaint(window);
    return 0;
  } else if (message == WM_ERASEBKGND) {
    OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
