// The link label in process: the class it registers, the cursors it shows, how it splits its
// window text, what it hands the shell, the brush and font all its windows share, and that
// moves and paints give back every device context they take.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/site_host.h"
#include "bench/gdi_objects.h"
#include "linklabel/link_label.h"
#include "tests/recording_handler.h"

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr WORD kHelpHandCursor = 106;
constexpr int kDialogFontPoints = 8;
constexpr char kDialogFontFace[] = "MS Sans Serif";
constexpr int kLinkWidth = 240;
constexpr int kLinkHeight = 20;

// 200 characters, the only ";" at position 150: both parts are the first 127 characters.
std::string LongText(const std::string& head) {
  return head + std::string(149 - head.size(), 'a') + ";" + std::string(50, 'b');
}
std::string FirstPartOfLongText(const std::string& head) { return LongText(head).substr(0, 127); }

HFONT MakeFont(int weight, bool underline) {
  const HDC screen = GetDC(nullptr);
  const int height = -MulDiv(kDialogFontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, kDialogFontFace);
}

SIZE ExtentIn(HFONT font, const std::string& text) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  SIZE extent{};
  GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return extent;
}

// Something the control must overwrite, so a check cannot pass on a stale buffer.
void SpoilTextBuffer() {
  std::memset(linkLabelState.textBuffer, 'x', sizeof linkLabelState.textBuffer - 1);
  linkLabelState.textBuffer[sizeof linkLabelState.textBuffer - 1] = '\0';
}

bool HelpProgramHasHandCursor() {
  char path[MAX_PATH] = {};
  GetWindowsDirectoryA(path, MAX_PATH);
  std::strcat(path, kHelpProgram);
  const HMODULE help = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!help) return false;
  const bool found = FindResourceA(help, MAKEINTRESOURCEA(kHelpHandCursor), RT_GROUP_CURSOR);
  FreeLibrary(help);
  return found;
}

// The class is registered once per process, as the program does.
ATOM LinkLabelClass() {
  static const ATOM atom = RegisterLinkLabelClass();
  return atom;
}

// A visible parent on the screen with one link label in the dialog font.
class LinkLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(LinkLabelClass(), 0);
    parent_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 40, 40,
                              kLinkWidth + 20, kLinkHeight * 3, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    font_ = MakeFont(FW_NORMAL, false);
    underlinedFont_ = MakeFont(FW_NORMAL, true);
    link_ = CreateLink(font_);
    ASSERT_NE(link_, nullptr);
  }

  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    DeleteObject(font_);
    DeleteObject(underlinedFont_);
  }

  HWND CreateLink(HFONT font, const char* text = "tervix.example;https://tervix.example/") {
    const HWND link = CreateWindowExA(0, kLinkLabelClassName, text, WS_CHILD | WS_VISIBLE, 10, 10,
                                      kLinkWidth, kLinkHeight, parent_, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    return link;
  }

  // The cursor the control chooses for a mouse move to lParam.
  HCURSOR CursorAfterMove(LPARAM position) {
    SetCursor(nullptr);
    SendMessageA(link_, WM_MOUSEMOVE, 0, position);
    return GetCursor();
  }

  HWND parent_ = nullptr;
  HWND link_ = nullptr;
  HFONT font_ = nullptr;
  HFONT underlinedFont_ = nullptr;
};

TEST_F(LinkLabel, ClassIsRegisteredWithItsValues) {
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), kLinkLabelClassName, &info));
  EXPECT_EQ(info.style, 0x4003u);
  EXPECT_EQ(info.style & CS_DBLCLKS, 0u);
  EXPECT_EQ(info.lpfnWndProc, &LinkLabelProc);
  EXPECT_EQ(info.cbClsExtra, 0);
  EXPECT_EQ(info.cbWndExtra, 0);
  EXPECT_EQ(info.hInstance, GetModuleHandleA(nullptr));
  EXPECT_EQ(info.hIcon, nullptr);
  EXPECT_EQ(info.hCursor, nullptr);
  EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(6));
  EXPECT_EQ(info.lpszMenuName, nullptr);
  // Registered once: a second registration of the same class fails and says so.
  EXPECT_EQ(RegisterLinkLabelClass(), 0);
}

TEST_F(LinkLabel, HandCursorIsARealHandThatOutlivesTheHelpProgram) {
  EXPECT_EQ(linkLabelState.arrowCursor, LoadCursorA(nullptr, IDC_ARROW));
  ASSERT_NE(linkLabelState.handCursor, nullptr);
  EXPECT_NE(linkLabelState.handCursor, linkLabelState.arrowCursor);
  // The help program has been released by now: the cursor must still be one.
  ICONINFO icon{};
  ASSERT_TRUE(GetIconInfo(linkLabelState.handCursor, &icon));
  EXPECT_FALSE(icon.fIcon);
  DeleteObject(icon.hbmMask);
  DeleteObject(icon.hbmColor);
  if (!HelpProgramHasHandCursor()) {
    EXPECT_EQ(linkLabelState.handCursor, LoadCursorA(nullptr, IDC_HAND));
  }
}

TEST_F(LinkLabel, HandOverTheTextAndOnePixelBeyondItThenTheArrow) {
  SendMessageA(link_, WM_MOUSEMOVE, 0, 0);
  const SIZE text = linkLabelState.textExtent;
  const SIZE expected = ExtentIn(underlinedFont_, "tervix.example");
  ASSERT_EQ(text.cx, expected.cx);
  ASSERT_EQ(text.cy, expected.cy);
  ASSERT_LT(text.cx + 1, kLinkWidth);
  ASSERT_LT(text.cy + 1, kLinkHeight);

  const HCURSOR hand = linkLabelState.handCursor;
  const HCURSOR arrow = linkLabelState.arrowCursor;
  struct Move {
    int x;
    int y;
    HCURSOR cursor;
  };
  const Move moves[] = {
      {0, 0, hand},
      {text.cx, text.cy, hand},
      {text.cx + 1, text.cy, arrow},
      {text.cx, text.cy + 1, arrow},
      {text.cx + 1, text.cy + 1, arrow},
      {text.cx / 2, text.cy / 2, hand},
      {kLinkWidth - 1, kLinkHeight - 1, arrow},  // beyond the text, still on the control
      {kLinkWidth - 1, 0, arrow},
      {0, kLinkHeight - 1, arrow},
      {0xFFFF, 0, arrow},  // left of the control while captured: read as unsigned
      {0, 0xFFFF, arrow},
  };
  for (const Move& move : moves) {
    EXPECT_EQ(CursorAfterMove(MAKELPARAM(move.x, move.y)), move.cursor)
        << "x " << move.x << ", y " << move.y << " (text " << text.cx << " x " << text.cy << ")";
  }
}

// Every mouse move measures the text in a device context of the window and every paint
// draws in one. Wine's GetGuiResources answers 0, but a context kept from GetDC or
// BeginPaint stays in Wine's cache of window contexts, which the GDI object count sees.
TEST_F(LinkLabel, HundredMovesAndPaintsGiveBackEveryDeviceContext) {
  constexpr int kRounds = 100;
  ASSERT_TRUE(bench::GdiCountWorks()) << "the GDI objects of this process cannot be counted";
  // Under Wine the first round leaves four objects more for good, and no later round adds
  // any: the count starts after it.
  const auto round = [&](int i) {
    const int x = i % (linkLabelState.textExtent.cx + 1);
    SendMessageA(link_, WM_MOUSEMOVE, 0, MAKELPARAM(x, 1));
    SendMessageA(link_, WM_MOUSEMOVE, 0, MAKELPARAM(kLinkWidth - 1, 1));
    RedrawWindow(link_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  };
  round(0);
  const int before = bench::CountGdiObjects();
  for (int i = 1; i <= kRounds; ++i) round(i);
  EXPECT_EQ(bench::CountGdiObjects(), before)
      << "GDI objects before and after " << kRounds << " rounds of two mouse moves and a paint";
}

struct Split {
  std::string text;
  std::string shown;
  std::string address;
};

// The window text of a real control, read anew by every mouse move, paint and press.
TEST_F(LinkLabel, SplitsItsWindowTextAtTheFirstSemicolonAfterTheCut) {
  const std::vector<Split> table = {
      {"abc;def", "abc", "def"},
      {"abc", "abc", "abc"},
      {";def", "", "def"},
      {"a;b;c", "a", "b;c"},
      {";", "", ""},
      {LongText(""), std::string(127, 'a'), std::string(127, 'a')},
      // The measurement counts every ampersand as a character.
      {"a&&b;c", "a&&b", "c"},
  };
  for (const Split& row : table) {
    SCOPED_TRACE(row.text);
    ASSERT_TRUE(SetWindowTextA(link_, row.text.c_str()));

    SpoilTextBuffer();
    SendMessageA(link_, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(std::string(linkLabelState.textBuffer), row.shown);
    const SIZE shown = ExtentIn(underlinedFont_, row.shown);
    EXPECT_EQ(linkLabelState.textExtent.cx, shown.cx);
    EXPECT_EQ(linkLabelState.textExtent.cy, shown.cy);

    SpoilTextBuffer();
    RedrawWindow(link_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(std::string(linkLabelState.textBuffer), row.shown);

    SpoilTextBuffer();
    EXPECT_EQ(SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
    EXPECT_EQ(std::string(linkLabelState.textBuffer), row.address);

    // The control keeps no copy: its window text is still whole.
    char text[512] = {};
    GetWindowTextA(link_, text, sizeof text);
    EXPECT_EQ(std::string(text), row.text.substr(0, 511));
  }
}

// A Cyrillic domain, written in SITE in its xn-- form: the label's text, made at build time,
// reaches the window in Windows-1251 bytes, and the control shows and measures the Cyrillic
// host and hands on the address as written.
TEST_F(LinkLabel, ShowsACyrillicDomainInWindows1251) {
  constexpr char kIdn[] = "https://xn--80aswg.xn--p1ai/";
  constexpr site_host::Shown kHost = site_host::ShownHost(kIdn);
  const std::string shown(kHost.View());
  EXPECT_EQ(shown, "\xF1\xE0\xE9\xF2.\xF0\xF4");  // «сайт.рф» in Windows-1251
  const std::string text = shown + ";" + kIdn;
  ASSERT_TRUE(SetWindowTextA(link_, text.c_str()));
  char back[128] = {};
  GetWindowTextA(link_, back, sizeof back);
  EXPECT_EQ(std::string(back), text);
  SpoilTextBuffer();
  SendMessageA(link_, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(std::string(linkLabelState.textBuffer), shown);
  EXPECT_EQ(linkLabelState.textExtent.cx, ExtentIn(underlinedFont_, shown).cx);
  SpoilTextBuffer();
  EXPECT_EQ(SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
  EXPECT_EQ(std::string(linkLabelState.textBuffer), kIdn);
}

// The host shown for an address: each xn-- label in Cyrillic where Windows-1251 holds all of
// it, any other label as written, so that nothing is shown wrong.
TEST(SiteHost, DecodesTheLabelsWindows1251Holds) {
  struct Case {
    const char* address;
    const char* shown;
  };
  const Case cases[] = {
      {"https://tervix.example/", "tervix.example"},
      {"https://xn--e1afmkfd.xn--p1ai/school", "\xEF\xF0\xE8\xEC\xE5\xF0.\xF0\xF4"},  // пример.рф
      {"http://XN--80ASWG.ru", "\xF1\xE0\xE9\xF2.ru"},  // upper case: сайт.ru
      {"https://xn--fsqu00a.xn--0zwm56d/", "xn--fsqu00a.xn--0zwm56d"},  // Chinese: as written
      {"https://xn--mnchen-3ya.de/", "xn--mnchen-3ya.de"},  // ü is not in the code page
      {"https://xn--99999999999z.ru/", "xn--99999999999z.ru"},  // damaged
      {"https://xn--.ru/", "xn--.ru"},
      {"https://shkola-xn--80aswg.ru/", "shkola-xn--80aswg.ru"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(site_host::ShownHost(c.address).View()), c.shown) << c.address;
  }
}

// The same splits with addresses the shell can open, through a recording handler.
TEST_F(LinkLabel, PressHandsTheShellTheAddress) {
  const recording::RecordingHandler handler;
  for (const char* protocol : recording::kProtocols) {
    ASSERT_EQ(handler.CommandOf(protocol), handler.command()) << protocol;
  }
  const std::string longHead = "https://tervix.example/";
  const std::vector<Split> table = {
      {";", "", ""},  // nothing to open: nothing opens
      {"tervix.example;https://tervix.example/", "tervix.example", "https://tervix.example/"},
      {"http://tervix.example/whole", "http://tervix.example/whole", "http://tervix.example/whole"},
      {";https://tervix.example/def", "", "https://tervix.example/def"},
      {"a;https://tervix.example/b;c", "a", "https://tervix.example/b;c"},
      {LongText(longHead), FirstPartOfLongText(longHead), FirstPartOfLongText(longHead)},
  };
  std::vector<std::string> expected;
  for (const Split& row : table) {
    SCOPED_TRACE(row.text);
    ASSERT_TRUE(SetWindowTextA(link_, row.text.c_str()));
    SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(std::string(linkLabelState.textBuffer), row.address);
    if (!row.address.empty()) expected.push_back(row.address);
    // One at a time, so the recorders cannot overtake each other.
    handler.WaitAddresses(expected.size(), 0);
  }
  EXPECT_EQ(handler.WaitAddresses(expected.size()), expected);
  EXPECT_EQ(handler.ShowCommands(), std::vector<int>(expected.size(), SW_SHOWNORMAL));
}

// What the link label handed the function it keeps in place of the shell's.
struct ShellCall {
  int calls = 0;
  HWND owner = reinterpret_cast<HWND>(1);
  std::string verb, file;
  const char* parameters = "unset";
  const char* directory = "unset";
  INT show = -1;
};
ShellCall shellCall;

HINSTANCE WINAPI RecordShellCall(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                 LPCSTR directory, INT show) {
  shellCall = {shellCall.calls + 1, owner, verb ? verb : "(null)", file ? file : "(null)",
               parameters, directory, show};
  return reinterpret_cast<HINSTANCE>(33);
}

// The program does not import the shell: the first press loads it and keeps its
// ShellExecuteA, which the later presses call without looking it up again.
TEST_F(LinkLabel, FirstPressLoadsTheShellAndLaterPressesCallTheKeptFunction) {
  const recording::RecordingHandler handler;
  linkLabelState.shellExecute = nullptr;  // as at program start
  ASSERT_TRUE(SetWindowTextA(link_, "first;https://tervix.example/first"));
  SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  const HMODULE shell = GetModuleHandleA("shell32.dll");
  ASSERT_NE(shell, nullptr);
  const auto real = reinterpret_cast<decltype(&ShellExecuteA)>(
      reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")));
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(linkLabelState.shellExecute, real);
  EXPECT_EQ(handler.WaitAddresses(1, 0), std::vector<std::string>{"https://tervix.example/first"});
  EXPECT_EQ(handler.ShowCommands(), std::vector<int>{SW_SHOWNORMAL});

  // A later press calls what was kept, with the whole request; the shell is not asked again.
  linkLabelState.shellExecute = RecordShellCall;
  ASSERT_TRUE(SetWindowTextA(link_, "second;https://tervix.example/second"));
  SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(shellCall.calls, 1);
  EXPECT_EQ(shellCall.owner, nullptr);
  EXPECT_EQ(shellCall.verb, "open");
  EXPECT_EQ(shellCall.file, "https://tervix.example/second");
  EXPECT_EQ(shellCall.parameters, nullptr);
  EXPECT_EQ(shellCall.directory, nullptr);
  EXPECT_EQ(shellCall.show, SW_SHOWNORMAL);
  EXPECT_EQ(linkLabelState.shellExecute, RecordShellCall);

  // Back with the real function: the third press opens through the shell again.
  linkLabelState.shellExecute = real;
  ASSERT_TRUE(SetWindowTextA(link_, "third;https://tervix.example/third"));
  SendMessageA(link_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(handler.WaitAddresses(2), (std::vector<std::string>{"https://tervix.example/first",
                                                                "https://tervix.example/third"}));
  EXPECT_EQ(handler.ShowCommands(), (std::vector<int>{SW_SHOWNORMAL, SW_SHOWNORMAL}));
  EXPECT_EQ(shellCall.calls, 1);
}

TEST_F(LinkLabel, ErasesTheWholeClientAreaWithTheButtonFace) {
  EXPECT_EQ(linkLabelState.textColor, RGB(0, 0, 255));
  EXPECT_EQ(linkLabelState.backColor, GetSysColor(COLOR_BTNFACE));
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, kLinkWidth, kLinkHeight);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  const RECT all{0, 0, kLinkWidth, kLinkHeight};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(SendMessageA(link_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
  const COLORREF face = GetNearestColor(memory, GetSysColor(COLOR_BTNFACE));
  for (const POINT corner : {POINT{0, 0}, POINT{kLinkWidth - 1, 0}, POINT{0, kLinkHeight - 1},
                             POINT{kLinkWidth - 1, kLinkHeight - 1}}) {
    EXPECT_EQ(GetPixel(memory, corner.x, corner.y), face) << corner.x << ", " << corner.y;
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// Whichever window last got WM_CREATE or WM_SETFONT decides for all; what it replaces is gone.
TEST_F(LinkLabel, SecondWindowReplacesTheSharedBrushAndFontAndFreesTheOldOnes) {
  const HBRUSH firstBrush = linkLabelState.backBrush;
  const HFONT firstFont = linkLabelState.underlinedFont;
  ASSERT_EQ(GetObjectType(firstBrush), static_cast<DWORD>(OBJ_BRUSH));
  ASSERT_EQ(GetObjectType(firstFont), static_cast<DWORD>(OBJ_FONT));
  LOGBRUSH brush{};
  GetObjectA(firstBrush, sizeof brush, &brush);
  EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(linkLabelState.fontDesc.lfUnderline, 1);
  LOGFONTA sent{};
  GetObjectA(font_, sizeof sent, &sent);
  EXPECT_EQ(linkLabelState.fontDesc.lfHeight, sent.lfHeight);
  EXPECT_STREQ(linkLabelState.fontDesc.lfFaceName, sent.lfFaceName);

  const HFONT bold = MakeFont(FW_BOLD, false);
  const HFONT boldUnderlined = MakeFont(FW_BOLD, true);
  const HWND second = CreateLink(bold);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(linkLabelState.backBrush, firstBrush);
  EXPECT_EQ(GetObjectType(linkLabelState.backBrush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(firstBrush), 0u);
  EXPECT_NE(linkLabelState.underlinedFont, firstFont);
  EXPECT_EQ(GetObjectType(linkLabelState.underlinedFont), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectType(firstFont), 0u);
  EXPECT_EQ(linkLabelState.fontDesc.lfWeight, FW_BOLD);
  EXPECT_EQ(linkLabelState.fontDesc.lfUnderline, 1);
  // The fonts that came in belong to the sender and are left alone.
  EXPECT_EQ(GetObjectType(font_), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectType(bold), static_cast<DWORD>(OBJ_FONT));

  // The first window now measures in the second one's font.
  SendMessageA(link_, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(linkLabelState.textExtent.cx, ExtentIn(boldUnderlined, "tervix.example").cx);

  // A font that cannot be described: the last description is kept, underlined, made anew.
  const HFONT boldFont = linkLabelState.underlinedFont;
  EXPECT_EQ(SendMessageA(second, WM_SETFONT, 0, 0), 0);
  EXPECT_EQ(GetObjectType(boldFont), 0u);
  EXPECT_EQ(GetObjectType(linkLabelState.underlinedFont), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(linkLabelState.fontDesc.lfWeight, FW_BOLD);
  EXPECT_EQ(linkLabelState.fontDesc.lfUnderline, 1);

  // Destruction leaves the shared objects to the windows that remain.
  DestroyWindow(second);
  EXPECT_EQ(GetObjectType(linkLabelState.backBrush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(linkLabelState.underlinedFont), static_cast<DWORD>(OBJ_FONT));
  DeleteObject(bold);
  DeleteObject(boldUnderlined);
}

}  // namespace
