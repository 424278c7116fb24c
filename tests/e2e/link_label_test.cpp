// The real program's link label, IDC_LINK: what it opens when pressed, and what it draws on
// the screen.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "tests/recording_handler.h"

namespace {

// The site that the file SITE names, and its host name as shown, which is all the link shows.
const std::string kSiteAddress = link_label_text::kAddress;
const std::string kSiteName(link_label_text::kShownHost.View());
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr DWORD kPaintPauseMs = 300;

using Pixels = driver::ScreenPixels;
using driver::CaptureScreen;

// Whether the process has the DLL loaded now, by its file name in any letter case.
bool HasModule(DWORD pid, const char* dll) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  bool found = false;
  for (BOOL more = Module32First(snapshot, &module); more && !found;
       more = Module32Next(snapshot, &module)) {
    found = lstrcmpiA(module.szModule, dll) == 0;
  }
  CloseHandle(snapshot);
  return found;
}

// The bounding box of the blue pixels; empty (right < left) when there are none.
struct BlueBox {
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
  int count = 0;
  int Width() const { return right - left + 1; }
};

BlueBox FindBlue(const Pixels& pixels) {
  BlueBox box;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      if (pixels.At(x, y) != kBlue) continue;
      ++box.count;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// A row whose blue pixels are one unbroken run over the whole drawing: the underline.
bool IsUnderlineRow(const Pixels& pixels, const BlueBox& box, int y) {
  for (int x = box.left; x <= box.right; ++x) {
    if (pixels.At(x, y) != kBlue) return false;
  }
  return true;
}

// For failure messages: the drawing as text, "#" blue, "." button face, "?" anything else.
std::string Picture(const Pixels& pixels) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  std::string picture;
  for (int y = 0; y < pixels.height; ++y) {
    picture += '\n';
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF c = pixels.At(x, y);
      picture += c == kBlue ? '#' : c == face ? '.' : '?';
    }
  }
  return picture;
}

// The real program on its first element, with its link label.
class RunningProgram {
 public:
  RunningProgram() : program_(PrepareDir()) {
    window_ = program_.WaitMainWindow();
    if (window_) link_ = GetDlgItem(window_, IDC_LINK);
  }

  HWND window() const { return window_; }
  HWND link() const { return link_; }
  DWORD pid() const { return program_.pid(); }

  // Posts a message to the link as the modal loop would get it, and waits until handled.
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    PostMessageA(link_, message, wParam, lParam);
    driver::Sync(link_);
  }

  // Sets the link's window text and returns what it then draws on the screen.
  Pixels Show(const char* text) const {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(link_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                        &ignored);
    InvalidateRect(link_, nullptr, TRUE);
    driver::Sync(link_);
    driver::Pause(kPaintPauseMs);
    return CaptureScreen(driver::ClientScreenRect(link_));
  }

  DWORD Close() {
    driver::CloseWindow(window_);
    return program_.WaitExit();
  }

 private:
  const std::string& PrepareDir() {
    dir_.CopyAllPictures();
    return dir_.path();
  }

  driver::TempDir dir_;
  driver::Program program_;
  HWND window_ = nullptr;
  HWND link_ = nullptr;
};

TEST(LinkLabel, LeftPressesOpenTheAddressAnywhereAndNothingElseOpensIt) {
  const recording::RecordingHandler handler;  // before the program, which inherits its log
  RunningProgram program;
  ASSERT_NE(program.window(), nullptr);
  const HWND link = program.link();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(driver::ClassName(link), "PBURL32");
  EXPECT_EQ(driver::TextA(link), kLinkLabelText);
  // No CS_DBLCLKS: the second press of a double click is another WM_LBUTTONDOWN.
  EXPECT_EQ(GetClassLongA(link, GCL_STYLE) & CS_DBLCLKS, 0u);
  RECT client{};
  GetClientRect(link, &client);
  const LPARAM onText = MAKELPARAM(2, 2);
  const LPARAM beyondText = MAKELPARAM(client.right - 1, client.bottom - 1);

  // The button's release, the right button, the keys and moves open nothing.
  program.Post(WM_MOUSEMOVE, 0, onText);
  program.Post(WM_LBUTTONUP, 0, onText);
  program.Post(WM_RBUTTONDOWN, MK_RBUTTON, onText);
  program.Post(WM_RBUTTONUP, 0, onText);
  program.Post(WM_MBUTTONDOWN, MK_MBUTTON, onText);
  program.Post(WM_MBUTTONUP, 0, onText);
  for (const WPARAM key : {WPARAM{VK_SPACE}, WPARAM{'A'}, WPARAM{VK_RETURN}}) {
    program.Post(WM_KEYDOWN, key, 1);
    program.Post(WM_CHAR, key == 'A' ? 'a' : key, 1);
    program.Post(WM_KEYUP, key, 0xC0000001);
  }
  EXPECT_TRUE(handler.WaitAddresses(0).empty());
  // The shell is loaded by the first press, not at start-up.
  ASSERT_TRUE(HasModule(program.pid(), "kernel32.dll")) << "the module list cannot be read";
  EXPECT_FALSE(HasModule(program.pid(), "shell32.dll"));

  // A press on the text, one beyond it where the arrow shows, and a double click.
  program.Post(WM_LBUTTONDOWN, MK_LBUTTON, onText);
  program.Post(WM_LBUTTONUP, 0, onText);
  EXPECT_EQ(handler.WaitAddresses(1, 0).size(), 1u);
  EXPECT_TRUE(HasModule(program.pid(), "shell32.dll"));
  program.Post(WM_LBUTTONDOWN, MK_LBUTTON, beyondText);
  program.Post(WM_LBUTTONUP, 0, beyondText);
  EXPECT_EQ(handler.WaitAddresses(2, 0).size(), 2u);
  program.Post(WM_LBUTTONDOWN, MK_LBUTTON, onText);
  program.Post(WM_LBUTTONUP, 0, onText);
  program.Post(WM_LBUTTONDOWN, MK_LBUTTON, onText);
  program.Post(WM_LBUTTONUP, 0, onText);
  EXPECT_EQ(handler.WaitAddresses(4),
            std::vector<std::string>(4, kSiteAddress));
  // Every press, the first and those that reuse the kept function, asks for a normal window.
  EXPECT_EQ(handler.ShowCommands(), std::vector<int>(4, SW_SHOWNORMAL));

  // Pressing tells the main window nothing: it keeps running and closes as ever.
  EXPECT_EQ(program.Close(), 0u);
}

TEST(LinkLabel, DrawsTheShownPartUnderlinedInBlueOnTheButtonFace) {
  RunningProgram program;
  ASSERT_NE(program.link(), nullptr);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);

  const Pixels site = program.Show(kLinkLabelText);
  const BlueBox box = FindBlue(site);
  ASSERT_GT(box.count, 0) << Picture(site);
  // Left-aligned at the top, and narrower than the control: the address is not drawn.
  EXPECT_LE(box.left, 1) << Picture(site);
  EXPECT_LT(box.top, site.height / 2) << Picture(site);
  EXPECT_LT(box.right, site.width - 1) << Picture(site);
  EXPECT_EQ(program.Show(kSiteName.c_str()), site) << "only the part before the \";\" is drawn";
  // Nothing but blue on the button face; the face also beyond the text.
  for (const COLORREF c : site.values) {
    ASSERT_TRUE(c == kBlue || c == face) << std::hex << c << Picture(site);
  }
  EXPECT_EQ(site.At(site.width - 1, site.height - 1), face);
  EXPECT_EQ(site.At(site.width - 1, 0), face);
  // Underlined: an unbroken blue run under the whole text, in its lower half.
  bool underlined = false;
  for (int y = (box.top + box.bottom) / 2 + 1; y <= box.bottom; ++y) {
    underlined = underlined || IsUnderlineRow(site, box, y);
  }
  EXPECT_TRUE(underlined) << Picture(site);

  // Nothing before the ";": nothing drawn, the face all over.
  const Pixels empty = program.Show(";def");
  EXPECT_EQ(FindBlue(empty).count, 0) << Picture(empty);
  for (const COLORREF c : empty.values) ASSERT_EQ(c, face) << Picture(empty);

  // An ampersand is a prefix: "A&B" draws "AB" as wide as "AB", at most with a further
  // underline under the "B" (Wine draws it one row below the font's); a doubled one draws
  // one ampersand, and no prefix underline.
  const Pixels plain = program.Show("AB;x");
  const Pixels prefixed = program.Show("A&B;x");
  const Pixels doubled = program.Show("A&&B;x");
  const BlueBox plainBox = FindBlue(plain);
  const BlueBox prefixedBox = FindBlue(prefixed);
  const BlueBox doubledBox = FindBlue(doubled);
  const int widthOfA = FindBlue(program.Show("A;x")).Width();
  ASSERT_GT(plainBox.count, 0) << Picture(plain);
  EXPECT_EQ(prefixedBox.left, plainBox.left) << Picture(prefixed);
  EXPECT_EQ(prefixedBox.right, plainBox.right) << Picture(prefixed);
  int missing = 0;    // blue in "AB", not in "A&B"
  int misplaced = 0;  // blue in "A&B" only, but not under the "B"
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      if (plain.At(x, y) == kBlue) {
        missing += prefixed.At(x, y) != kBlue;
      } else if (prefixed.At(x, y) == kBlue) {
        misplaced += y <= plainBox.bottom || x < widthOfA;
      }
    }
  }
  EXPECT_EQ(missing, 0) << Picture(plain) << Picture(prefixed);
  EXPECT_EQ(misplaced, 0) << Picture(plain) << Picture(prefixed);
  EXPECT_GT(doubledBox.Width(), plainBox.Width()) << Picture(doubled);
  EXPECT_EQ(doubledBox.bottom, plainBox.bottom) << Picture(doubled);

  EXPECT_EQ(program.Close(), 0u);
}

}  // namespace
