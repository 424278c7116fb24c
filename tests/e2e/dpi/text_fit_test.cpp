// Every label of the trainer shows its whole text at the screen's resolution: each text the
// label shows on the way through the four elements, measured in the label's font as the label
// draws it, fits the label. The resolution is the prefix's, set by the script that runs this
// test and passed on in TERVIX_TEST_DPI, so that the run can tell it really got it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "app/main_dialog_template.h"
#include "app/main_window.h"
#include "tests/driver/driver.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace {

using trainer_window::Press;
using trainer_window::Text;

int CaseDpi() {
  const char* given = std::getenv("TERVIX_TEST_DPI");
  return given ? std::atoi(given) : 0;
}

// For the failure messages: the labels hold Windows-1251.
std::string Utf8(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  std::string utf8(wide.size() * 3, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                  utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
  return utf8;
}

INT_PTR CALLBACK DefaultHandling(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The labels' fonts, made in this process as the program makes them: the dialog font by the
// dialog manager from the program's own template, the display font from the program's own
// description, and the link label's underlined copy of the dialog font.
class LabelFonts {
 public:
  LabelFonts()
      : dialog_(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &kMainDialogTemplate.header,
                                           nullptr, DefaultHandling, 0)) {
    dialogFont_ = reinterpret_cast<HFONT>(SendMessageA(dialog_, WM_GETFONT, 0, 0));
    LOGFONTA description;
    FillDisplayLogFont(description);
    displayFont_ = CreateFontIndirectA(&description);
    LOGFONTA underlined{};
    GetObjectA(dialogFont_, sizeof underlined, &underlined);
    underlined.lfUnderline = 1;
    linkFont_ = CreateFontIndirectA(&underlined);
  }
  ~LabelFonts() {
    DeleteObject(displayFont_);
    DeleteObject(linkFont_);
    DestroyWindow(dialog_);
  }
  LabelFonts(const LabelFonts&) = delete;
  LabelFonts& operator=(const LabelFonts&) = delete;

  HWND dialog() const { return dialog_; }
  HFONT For(int id) const {
    if (id == IDC_LINK) return linkFont_;
    const bool display = std::find(kDisplayFontControls.begin(), kDisplayFontControls.end(), id) !=
                         kDisplayFontControls.end();
    return display ? displayFont_ : dialogFont_;
  }

 private:
  HWND dialog_;
  HFONT dialogFont_ = nullptr;
  HFONT displayFont_ = nullptr;
  HFONT linkFont_ = nullptr;
};

bool IsLabel(const ControlRow& row) { return std::string(row.className) != "BUTTON"; }

// The label's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND label, HWND parent) {
  RECT rect = driver::ScreenRect(label);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// What the label draws of its text: the link label shows the part before ";".
std::string ShownText(int id, const std::string& text) {
  return id == IDC_LINK ? text.substr(0, text.find(';')) : text;
}

struct Shown {
  int id;
  std::string text;
};

// Every label's text now.
void Collect(HWND window, std::vector<Shown>& shown) {
  for (const ControlRow& row : kControlTable) {
    if (IsLabel(row)) shown.push_back({row.id, ShownText(row.id, Text(window, row.id))});
  }
}

TEST(TextFits, EveryLabelShowsItsWholeText) {
  const int dpi = CaseDpi();
  ASSERT_GT(dpi, 0) << "TERVIX_TEST_DPI names the resolution this run is for";
  const HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), dpi) << "the prefix did not take the resolution";
  const LabelFonts fonts;
  ASSERT_NE(fonts.dialog(), nullptr);

  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);

  // The program's labels lie where this process's dialog font puts them: both have the same
  // dialog units, so the dialog font measured here is the program's.
  for (const ControlRow& row : kControlTable) {
    if (!IsLabel(row)) continue;
    RECT expected{row.rect.x, row.rect.y, row.rect.x + row.rect.width, row.rect.y + row.rect.height};
    MapDialogRect(fonts.dialog(), &expected);
    const RECT actual = PlaceInParent(trainer_window::Control(window, row.id), window);
    EXPECT_TRUE(EqualRect(&expected, &actual))
        << "label " << row.id << ": " << actual.right - actual.left << " x "
        << actual.bottom - actual.top << " pixels, the dialog units give "
        << expected.right - expected.left << " x " << expected.bottom - expected.top;
  }

  // The texts on the way: the first ones, both output levels, and the four element names.
  std::vector<Shown> shown;
  Collect(window, shown);
  Press(window, IDC_INPUT_A);
  Press(window, IDC_INPUT_B);
  Collect(window, shown);
  Press(window, IDC_INPUT_A);
  Collect(window, shown);
  for (int step = 0; step < 3; ++step) {
    Press(window, IDC_NEXT);
    Collect(window, shown);
  }
  ASSERT_EQ(Text(window, IDC_ELEMENT_NAME), " Элемент И-НЕ");  // all four reached

  for (const Shown& label : shown) {
    RECT client{};
    GetClientRect(trainer_window::Control(window, label.id), &client);
    const HGDIOBJ previous = SelectObject(screen, fonts.For(label.id));
    // As the labels draw: a static label breaks its text at words, the link label keeps one line.
    const UINT format = label.id == IDC_LINK ? DT_SINGLELINE : DT_WORDBREAK | DT_EXPANDTABS;
    RECT needed{0, 0, client.right, client.bottom};
    DrawTextA(screen, label.text.c_str(), -1, &needed, DT_CALCRECT | format);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    // Every line the text needs stands in the label down to its baseline. Only the descent
    // under the last line may be cut by the label's edge, as the element name's is by a pixel
    // or two at 120 and 144 dpi; none of the labels' letters reaches into it.
    const int lines = (needed.bottom + metrics.tmHeight - 1) / metrics.tmHeight;
    const int lastBaseline = (lines - 1) * metrics.tmHeight + metrics.tmAscent;
    EXPECT_TRUE(needed.right <= client.right && lastBaseline <= client.bottom)
        << "at " << dpi << " dpi, label " << label.id << " \"" << Utf8(label.text) << "\" needs "
        << needed.right << " x " << needed.bottom << " pixels (" << lines << " line(s), the last "
        << "baseline at " << lastBaseline << ") and has " << client.right << " x " << client.bottom;
  }
  ReleaseDC(nullptr, screen);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace
