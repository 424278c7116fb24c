// The main window built in process, hidden, as start-up builds it: which control draws in
// which font, the colour pairs with their brushes, the icons, and what the window releases
// when it is destroyed.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "app/control_table.h"
#include "app/main_window.h"
#include "linklabel/link_label.h"
#include "tests/driver/driver.h"
#include "trainer/trainer_state.h"

namespace {

LOGFONTA Describe(HFONT font) {
  LOGFONTA description{};
  GetObjectA(font, sizeof description, &description);
  return description;
}

bool SameDescription(const LOGFONTA& a, const LOGFONTA& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof colour, &colour);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {colour.bmWidth, colour.bmHeight};
}

bool IconExists(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

class BuiltMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTrainerState();
    window_ = BuildMainWindow(nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(window_, mainWindow);
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    DeleteObject(displayFont);  // ShowMainWindow's part, after the run
    displayFont = nullptr;
  }

  HWND Control(int id) const { return GetDlgItem(window_, id); }
  HFONT FontOf(int id) const {
    return reinterpret_cast<HFONT>(SendMessageA(Control(id), WM_GETFONT, 0, 0));
  }

  // What the dialog procedure answers when the label asks for its colours.
  struct LabelColours {
    HBRUSH brush;
    COLORREF text;
    COLORREF back;
    int mode;
  };
  LabelColours AskColours(int id) const {
    const HDC dc = GetDC(window_);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, OPAQUE);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(window_, WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(Control(id))));
    const LabelColours colours{brush, GetTextColor(dc), GetBkColor(dc), GetBkMode(dc)};
    ReleaseDC(window_, dc);
    return colours;
  }

  HWND window_ = nullptr;
};

TEST_F(BuiltMainWindow, DisplayFontOnFourControlsDialogFontOnTheRest) {
  const auto dialogFont = reinterpret_cast<HFONT>(SendMessageA(window_, WM_GETFONT, 0, 0));
  ASSERT_NE(dialogFont, nullptr);
  ASSERT_NE(displayFont, nullptr);
  ASSERT_NE(dialogFont, displayFont);
  EXPECT_STREQ(Describe(dialogFont).lfFaceName, "MS Sans Serif");

  LOGFONTA described;
  FillDisplayLogFont(described);
  EXPECT_TRUE(SameDescription(Describe(displayFont), described));

  struct FontRow {
    int id;
    HFONT font;
  };
  const std::array<FontRow, 8> rows{{
      {IDC_BACK, dialogFont},
      {IDC_NEXT, dialogFont},
      {IDC_INPUT_A, displayFont},
      {IDC_INPUT_B, displayFont},
      {IDC_OUTPUT, displayFont},
      {IDC_ELEMENT_NAME, displayFont},
      {IDC_HINT, dialogFont},
      {IDC_SITE_CAPTION, dialogFont},
  }};
  for (const FontRow& row : rows) EXPECT_EQ(FontOf(row.id), row.font) << row.id;

  // The link label keeps no font handle: it draws with an underlined copy of what it was
  // given, which is the dialog font.
  ASSERT_NE(Control(IDC_LINK), nullptr);
  LOGFONTA underlinedDialogFont = Describe(dialogFont);
  underlinedDialogFont.lfUnderline = 1;
  EXPECT_TRUE(SameDescription(linkLabelState.fontDesc, underlinedDialogFont));
}

TEST_F(BuiltMainWindow, ColourPairsOfTheTwoLabels) {
  struct ColourRow {
    int id;
    COLORREF text;
    COLORREF back;
  };
  const std::array<ColourRow, 2> rows{{
      {IDC_OUTPUT, RGB(255, 0, 0), RGB(255, 255, 255)},
      {IDC_ELEMENT_NAME, RGB(0, 0, 255), RGB(192, 192, 192)},
  }};
  std::array<HBRUSH, 2> brushes{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    const LabelColours colours = AskColours(rows[i].id);
    EXPECT_EQ(colours.text, rows[i].text);
    EXPECT_EQ(colours.back, rows[i].back);
    EXPECT_EQ(colours.mode, OPAQUE);
    ASSERT_EQ(GetObjectType(colours.brush), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH brush{};
    GetObjectA(colours.brush, sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(brush.lbColor, rows[i].back);
    EXPECT_EQ(AskColours(rows[i].id).brush, colours.brush) << "made once, not per paint";
    brushes[i] = colours.brush;
  }
  EXPECT_NE(brushes[0], brushes[1]);

  // The other labels keep the dialog manager's colours.
  for (const int id : {IDC_HINT, IDC_SITE_CAPTION}) {
    const LabelColours colours = AskColours(id);
    EXPECT_NE(colours.brush, brushes[0]) << id;
    EXPECT_NE(colours.brush, brushes[1]) << id;
    EXPECT_NE(colours.text, RGB(255, 0, 0)) << id;
    EXPECT_NE(colours.text, RGB(0, 0, 255)) << id;
  }
}

TEST_F(BuiltMainWindow, BrushesAndIconsGoWithTheWindowTheDisplayFontStays) {
  const auto bigIcon = reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_BIG, 0));
  const auto smallIcon = reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_SMALL, 0));
  const SIZE big = IconSize(bigIcon);
  const SIZE small = IconSize(smallIcon);
  EXPECT_EQ(big.cx, 32);
  EXPECT_EQ(big.cy, 32);
  EXPECT_EQ(small.cx, 16);
  EXPECT_EQ(small.cy, 16);
  const HBRUSH outputBrush = AskColours(IDC_OUTPUT).brush;
  const HBRUSH nameBrush = AskColours(IDC_ELEMENT_NAME).brush;
  ASSERT_EQ(GetObjectType(outputBrush), static_cast<DWORD>(OBJ_BRUSH));
  ASSERT_EQ(GetObjectType(nameBrush), static_cast<DWORD>(OBJ_BRUSH));

  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_EQ(GetObjectType(outputBrush), 0u);
  EXPECT_EQ(GetObjectType(nameBrush), 0u);
  EXPECT_FALSE(IconExists(bigIcon));
  EXPECT_FALSE(IconExists(smallIcon));
  // Start-up deletes it once the run is over, not the window.
  EXPECT_EQ(GetObjectType(displayFont), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(mainWindow, window_) << "the handle is kept after the window is gone";
}

// The whole of ShowMainWindow, its modal run included: the display font is start-up's, and
// start-up deletes it once the run is over and the window and its controls are gone. A quit
// request waiting in the queue ends the run at once, and the run passes it on.
TEST(ShownMainWindow, TheRunOverStartUpDeletesTheDisplayFont) {
  driver::TempDir dir;
  dir.CopyPicture(1);
  char savedDirectory[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, savedDirectory);
  ASSERT_TRUE(SetCurrentDirectoryA(dir.path().c_str()));
  PostQuitMessage(0);
  EXPECT_EQ(ShowMainWindow(nullptr), 0);
  SetCurrentDirectoryA(savedDirectory);

  ASSERT_NE(displayFont, nullptr) << "no display font was made";
  EXPECT_FALSE(IsWindow(mainWindow));
  EXPECT_EQ(GetObjectType(displayFont), 0u) << "the display font outlived the run";
  MSG passedOn{};
  EXPECT_TRUE(PeekMessageA(&passedOn, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(passedOn.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(passedOn.wParam, 0u);
  displayFont = nullptr;
}

}  // namespace
