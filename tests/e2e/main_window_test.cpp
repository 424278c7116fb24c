// The main window as the running program shows it: caption, style, place and size, its
// controls, the two coloured labels on the screen, and the keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "tests/e2e/mouse_input.h"
#include "tests/e2e/trainer_window.h"

namespace {

using trainer_window::FocusedId;
using trainer_window::PressKeys;
using trainer_window::WaitUntil;

constexpr char kCaption[] = "Тервикс 1.0     Автор Ормакин";
constexpr wchar_t kCaptionW[] = L"Тервикс 1.0     Автор Ормакин";

// A hidden dialog of the driver with the program's dialog font converts dialog units to pixels
// independently of the program: the same desktop, the same font, the same base units.
struct alignas(4) UnitsDialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  WCHAR title;
  WORD pointSize;
  std::array<WCHAR, 14> face;
};

INT_PTR CALLBACK UnitsDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HWND CreateUnitsDialog() {
  static const UnitsDialogTemplate dialog{
      {WS_POPUP | DS_SETFONT | DS_MODALFRAME, 0, 0, 0, 0, 10, 10},
      0,
      0,
      0,
      8,
      {'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f', 0},
  };
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialog.header, nullptr,
                                    UnitsDialogProc, 0);
}

RECT PixelsFromDialogUnits(int x, int y, int width, int height) {
  const HWND window = CreateUnitsDialog();
  RECT rect{x, y, x + width, y + height};
  MapDialogRect(window, &rect);
  DestroyWindow(window);
  return rect;
}

// The width in pixels of one blank in the dialog font.
int BlankWidth() {
  const HWND window = CreateUnitsDialog();
  const HDC dc = GetDC(window);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE blank{};
  GetTextExtentPoint32A(dc, " ", 1, &blank);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return blank.cx;
}

// The rectangle of a control relative to its parent's client area.
RECT ClientRectInParent(HWND control) {
  RECT rect = driver::ScreenRect(control);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct ExpectedControl {
  int id;
  const char* className;
  const char* text;
  const wchar_t* textW;
  int x, y, width, height;
  LONG style;
  LONG exStyle;
};

// Creation order, identifiers by value. The link label's text is the packager's setting,
// ASCII.
constexpr std::array<ExpectedControl, 9> kExpectedControls{{
    {1004, "Button", "<<Назад", L"<<Назад", 10, 210, 50, 20, 0x50010000, 0},
    {1005, "Button", "Далее >>", L"Далее >>", 220, 210, 50, 20, 0x50010000, 0},
    {1001, "Button", "?", L"?", 30, 84, 15, 15, 0x50010000, 0},
    {1002, "Button", "?", L"?", 30, 135, 15, 15, 0x50010000, 0},
    {1011, "Static", " ?", L" ?", 235, 108, 15, 15, 0x50000000, 0x00020000},
    {1012, "Static", " Элемент ИЛИ", L" Элемент ИЛИ", 90, 10, 110, 12, 0x50000000, 0},
    {1013, "Static", "  Введите входные сигналы нажатием кнопок с вопросом",
     L"  Введите входные сигналы нажатием кнопок с вопросом", 40, 190, 200, 10, 0x50000000, 0},
    {1014, "Static", "Сайт автора: ", L"Сайт автора: ", 65, 220, 72, 10, 0x50000002, 0},
    {100, "PBURL32", kLinkLabelText, nullptr, 137, 220, 75, 10, 0x50000000, 0},
}};

// The tab order: the four push buttons, in creation order.
constexpr std::array<int, 4> kTabCycle{IDC_BACK, IDC_NEXT, IDC_INPUT_A, IDC_INPUT_B};

std::wstring Widen(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

int NextInTabCycle(int id, int step) {
  for (std::size_t i = 0; i < kTabCycle.size(); ++i) {
    if (kTabCycle[i] == id) return kTabCycle[(i + kTabCycle.size() + step) % kTabCycle.size()];
  }
  return 0;
}

// Pixel colours of a control's client area on the screen.
std::vector<COLORREF> ClientPixels(HWND control) {
  return driver::CaptureScreen(driver::ClientScreenRect(control)).values;
}

// Text drawn in `text` on `back`: both colours appear, the background covers most of the
// area, and every pixel is one of them or a smoothed edge between them.
void ExpectTextOnBackground(const std::vector<COLORREF>& pixels, COLORREF text, COLORREF back,
                            bool (*isEdge)(COLORREF), const char* what) {
  std::size_t textCount = 0, backCount = 0, strangers = 0;
  for (const COLORREF pixel : pixels) {
    if (pixel == text) {
      ++textCount;
    } else if (pixel == back) {
      ++backCount;
    } else if (!isEdge(pixel)) {
      ++strangers;
    }
  }
  EXPECT_GE(textCount, 10u) << what;
  EXPECT_GT(backCount, pixels.size() / 2) << what;
  EXPECT_EQ(strangers, 0u) << what;
}

// Red on white smooths to (255, g, g); blue on grey RGB(192, 192, 192) to (r, r, b), b above r.
bool IsRedOnWhiteEdge(COLORREF pixel) {
  return GetRValue(pixel) == 255 && GetGValue(pixel) == GetBValue(pixel);
}
bool IsBlueOnGreyEdge(COLORREF pixel) {
  return GetRValue(pixel) == GetGValue(pixel) && GetBValue(pixel) >= 192 &&
         GetBValue(pixel) > GetRValue(pixel);
}

// The running program with all four pictures; the test ends it through its Close command.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.CopyAllPictures();
    program_ = std::make_unique<driver::Program>(dir_.path());
    ASSERT_TRUE(program_->started());
    // Watch closely from the start, so that a caption shown even briefly is seen.
    const DWORD start = GetTickCount();
    while (!window_ && GetTickCount() - start < 15000) {
      for (const HWND window : program_->TopLevelWindows()) {
        if (driver::ClassName(window) == "#32770") {
          // Of another process's window this reads the caption the title bar shows, without
          // waiting for the program to answer a message.
          char caption[128] = {};
          GetWindowTextA(window, caption, sizeof caption);
          window_ = window;
          firstCaption_ = caption;
        }
      }
      Sleep(1);
    }
    ASSERT_NE(window_, nullptr);
    driver::Sync(window_);
  }

  void TearDown() override {
    if (!program_) return;
    if (IsWindow(window_)) driver::CloseWindow(window_);
    EXPECT_EQ(program_->WaitExit(), 0u);
  }

  HWND Control(int id) const { return GetDlgItem(window_, id); }

  driver::TempDir dir_;
  std::unique_ptr<driver::Program> program_;
  HWND window_ = nullptr;
  std::string firstCaption_;
};

TEST_F(MainWindowTest, CaptionStyleAndPlaceOnTheScreen) {
  EXPECT_EQ(firstCaption_, kCaption) << "the template's title must never be seen";
  EXPECT_EQ(driver::TextA(window_), kCaption);
  EXPECT_EQ(driver::TextW(window_), kCaptionW);

  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), 0x94C800D4u);
  // WS_EX_CONTROLPARENT and WS_EX_WINDOWEDGE from the template; the dialog manager adds
  // WS_EX_DLGMODALFRAME for DS_MODALFRAME.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)), 0x00010101u);
  EXPECT_EQ(GetWindow(window_, GW_OWNER), nullptr);

  // No owner, no centring: the client area starts at (189, 128) dialog units on the screen
  // and measures 280 x 243 of them.
  const RECT expected = PixelsFromDialogUnits(189, 128, 280, 243);
  const RECT client = driver::ClientScreenRect(window_);
  EXPECT_EQ(client.left, expected.left);
  EXPECT_EQ(client.top, expected.top);
  EXPECT_EQ(client.right - client.left, expected.right - expected.left);
  EXPECT_EQ(client.bottom - client.top, expected.bottom - expected.top);
}

TEST_F(MainWindowTest, ControlsInCreationOrderWithTheirFirstTexts) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  ASSERT_EQ(children.size(), kExpectedControls.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ExpectedControl& expected = kExpectedControls[i];
    const HWND child = children[i];
    SCOPED_TRACE(expected.id);
    EXPECT_EQ(GetDlgCtrlID(child), expected.id);
    EXPECT_STRCASEEQ(driver::ClassName(child).c_str(), expected.className);
    EXPECT_EQ(GetWindowLongA(child, GWL_STYLE), expected.style);
    EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE), expected.exStyle);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowEnabled(child));  // both navigation buttons too

    const RECT want =
        PixelsFromDialogUnits(expected.x, expected.y, expected.width, expected.height);
    const RECT got = ClientRectInParent(child);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);

    EXPECT_EQ(driver::TextA(child), expected.text);
    EXPECT_EQ(driver::TextW(child),
              expected.textW ? std::wstring(expected.textW) : Widen(expected.text));
  }
}

TEST_F(MainWindowTest, ColouredLabelsOnTheScreen) {
  driver::Pause(300);  // the desktop shows the window's paint
  ExpectTextOnBackground(ClientPixels(Control(IDC_OUTPUT)), RGB(255, 0, 0), RGB(255, 255, 255),
                         IsRedOnWhiteEdge, "IDC_OUTPUT");
  ExpectTextOnBackground(ClientPixels(Control(IDC_ELEMENT_NAME)), RGB(0, 0, 255),
                         RGB(192, 192, 192), IsBlueOnGreyEdge, "IDC_ELEMENT_NAME");
}

// The site caption is right-aligned and ends in a blank, so that its last letter and the link
// that begins where the caption ends stay apart: at least a blank's width of plain face colour
// lies between the two texts.
TEST_F(MainWindowTest, SiteCaptionEndsABlankBeforeTheLink) {
  driver::Pause(300);  // the desktop shows the window's paint
  const RECT caption = driver::ClientScreenRect(Control(IDC_SITE_CAPTION));
  const RECT link = driver::ClientScreenRect(Control(IDC_LINK));
  ASSERT_EQ(caption.right, link.left);
  const RECT both{caption.left, std::min(caption.top, link.top), link.right,
                  std::max(caption.bottom, link.bottom)};
  const driver::ScreenPixels pixels = driver::CaptureScreen(both);
  ASSERT_EQ(pixels.width, both.right - both.left);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const auto inked = [&](int x) {
    for (int y = 0; y < pixels.height; ++y) {
      if (pixels.At(x, y) != face) return true;
    }
    return false;
  };
  const int split = link.left - both.left;
  int captionEnd = split - 1;
  while (captionEnd >= 0 && !inked(captionEnd)) --captionEnd;
  int linkStart = split;
  while (linkStart < pixels.width && !inked(linkStart)) ++linkStart;
  ASSERT_GE(captionEnd, 0) << "no caption text on the screen";
  ASSERT_LT(linkStart, pixels.width) << "no link text on the screen";
  const int blank = BlankWidth();
  ASSERT_GT(blank, 0);
  EXPECT_GE(linkStart - captionEnd - 1, blank)
      << "caption text ends at column " << captionEnd << ", link text begins at " << linkStart;
}

TEST_F(MainWindowTest, TabVisitsThePushButtonsOnly) {
  ASSERT_TRUE(SetForegroundWindow(window_));
  driver::Sync(window_);
  // A click gives the button the focus, wherever the dialog manager put it first.
  driver::Click(Control(IDC_INPUT_A));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(window_) == IDC_INPUT_A; }));
  int focused = IDC_INPUT_A;

  // The keys reach the program through the system's input queue: each check waits a while
  // for the focus it expects.
  for (int press = 0; press < 8; ++press) {
    PressKeys({VK_TAB}, window_);
    const int expected = NextInTabCycle(focused, 1);
    WaitUntil([&] { return FocusedId(window_) == expected; });
    const int next = FocusedId(window_);
    EXPECT_EQ(next, expected) << "Tab from " << focused;
    focused = next;
  }
  for (int press = 0; press < 4; ++press) {
    PressKeys({VK_SHIFT, VK_TAB}, window_);
    const int expected = NextInTabCycle(focused, -1);
    WaitUntil([&] { return FocusedId(window_) == expected; });
    const int next = FocusedId(window_);
    EXPECT_EQ(next, expected) << "Shift+Tab from " << focused;
    focused = next;
  }

  // "<<Назад" on the first element disables itself; Tab then passes it by.
  driver::Click(Control(IDC_BACK));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Control(IDC_BACK)); }));
  driver::Click(Control(IDC_INPUT_A));
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(window_) == IDC_INPUT_A; }));
  const std::vector<int> expected{IDC_INPUT_B, IDC_NEXT, IDC_INPUT_A, IDC_INPUT_B, IDC_NEXT,
                                  IDC_INPUT_A};
  std::vector<int> visited;
  for (const int id : expected) {
    PressKeys({VK_TAB}, window_);
    WaitUntil([&] { return FocusedId(window_) == id; });
    visited.push_back(FocusedId(window_));
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, EscapeAndEnterDoNotCloseAltF4Does) {
  ASSERT_TRUE(SetForegroundWindow(window_));
  driver::Sync(window_);

  // What the dialog manager makes of Escape and of Enter without a focused button.
  PostMessageA(window_, WM_COMMAND, IDCANCEL, 0);
  PostMessageA(window_, WM_COMMAND, IDOK, 0);
  driver::Sync(window_);
  PressKeys({VK_ESCAPE}, window_);
  PressKeys({VK_RETURN}, window_);
  EXPECT_TRUE(IsWindowVisible(window_));

  // A button focused by a click is not the default one: Enter then means IDOK and does
  // nothing. Reached by Tab it is the default, and Enter presses it, as Space does.
  driver::Click(Control(IDC_INPUT_A));
  ASSERT_TRUE(WaitUntil([&] { return driver::TextA(Control(IDC_INPUT_A)) == " 0"; }));
  PressKeys({VK_RETURN}, window_);
  EXPECT_EQ(driver::TextA(Control(IDC_INPUT_A)), " 0");
  PressKeys({VK_TAB}, window_);
  ASSERT_TRUE(WaitUntil([&] { return FocusedId(window_) == IDC_INPUT_B; }));
  PressKeys({VK_RETURN}, window_);
  EXPECT_TRUE(WaitUntil([&] { return driver::TextA(Control(IDC_INPUT_B)) == " 0"; }));
  PressKeys({VK_SPACE}, window_);
  EXPECT_TRUE(WaitUntil([&] { return driver::TextA(Control(IDC_INPUT_B)) == " 1"; }));
  PressKeys({VK_ESCAPE}, window_);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(program_->WaitExit(0), static_cast<DWORD>(STILL_ACTIVE));

  PressKeys({VK_MENU, VK_F4}, window_);
  EXPECT_EQ(program_->WaitExit(), 0u);
  EXPECT_FALSE(IsWindow(window_));
}

// The title bar's close button, clicked with the mouse where the window says it is.
TEST_F(MainWindowTest, CloseButtonOfTheTitleBarEndsTheProgram) {
  ASSERT_TRUE(SetForegroundWindow(window_));
  driver::Sync(window_);
  const RECT frame = driver::ScreenRect(window_);
  const RECT client = driver::ClientScreenRect(window_);
  POINT target{-1, -1};
  for (int y = frame.top; y < client.top && target.x < 0; ++y) {
    for (int x = frame.right - 1; x > frame.left; --x) {
      DWORD_PTR hit = 0;
      SendMessageTimeoutA(window_, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, 5000, &hit);
      if (hit == HTCLOSE) {
        target = {x - 3, y + 3};  // a little inside the button
        break;
      }
    }
  }
  ASSERT_GE(target.x, 0) << "no close button on the title bar";
  mouse_input::ClickAt(target);
  EXPECT_EQ(program_->WaitExit(), 0u);
}

}  // namespace
