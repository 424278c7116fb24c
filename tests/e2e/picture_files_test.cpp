// The element pictures through the real program: looked up in the current directory,
// stretched over the client area, reported when missing, and replaced by the button-face
// colour when a file of that name is no bitmap.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/driver/driver.h"
#include "tests/e2e/message_box.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace {

using picture_bytes::ElementColour;
using trainer_window::BareBottomRight;
using trainer_window::BareCentre;
using trainer_window::BareTopLeft;
using trainer_window::Enabled;
using trainer_window::PixelOnceItIs;
using trainer_window::Press;
using trainer_window::Text;

constexpr const char* kGateNames[] = {"ИЛИ", "И", "ИЛИ-НЕ", "И-НЕ"};

std::string BmpName(int element) { return std::to_string(element) + ".bmp"; }

void ExpectPictureShown(HWND window, COLORREF colour) {
  EXPECT_EQ(PixelOnceItIs(BareTopLeft(window), colour), colour);
  EXPECT_EQ(PixelOnceItIs(BareCentre(window), colour), colour);
  EXPECT_EQ(PixelOnceItIs(BareBottomRight(window), colour), colour);
}

void ExpectAllNotEntered(HWND window) {
  EXPECT_EQ(Text(window, IDC_INPUT_A), " ?");
  EXPECT_EQ(Text(window, IDC_INPUT_B), " ?");
  EXPECT_EQ(Text(window, IDC_OUTPUT), " ?");
}

// Element 2 is current and shown: its name and its picture.
void ExpectElementTwoShown(HWND window) {
  EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), " Элемент И");
  ExpectPictureShown(window, ElementColour(2));
}

void ExpectMissingFileMessage(driver::Program& program, HWND box, const char* text) {
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::MessageBoxText(box), text);
  EXPECT_EQ(driver::TextA(box), "Tervix 1.0");
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(program.TopLevelWindows().size(), 2u);  // the window and the one box
  message_box::ExpectErrorIcon(box);
}

TEST(PictureFiles, MissingFileIsReportedAndTheShownElementStays) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir, {1, 2, 4});
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);

  Press(window, IDC_NEXT);
  Press(window, IDC_INPUT_A);
  Press(window, IDC_INPUT_B);
  Press(window, IDC_NEXT);  // to 3, whose file is missing
  const HWND box = program.WaitMessageBox();
  ExpectMissingFileMessage(program, box, "Файл 3.bmp не найден . ");
  EXPECT_EQ(driver::TextW(GetDlgItem(box, 0xFFFF)), L"Файл 3.bmp не найден . ");
  EXPECT_FALSE(Enabled(window, IDC_NEXT));  // already while the message is open
  trainer_window::CloseMessageBox(box, window);

  ExpectElementTwoShown(window);
  EXPECT_FALSE(Enabled(window, IDC_NEXT));
  EXPECT_TRUE(Enabled(window, IDC_BACK));
  ExpectAllNotEntered(window);
  // Element 2 is current: AND gives 0, 0, 1 where OR or NOR would differ.
  Press(window, IDC_INPUT_A);
  Press(window, IDC_INPUT_B);
  EXPECT_EQ(Text(window, IDC_OUTPUT), " 0");
  Press(window, IDC_INPUT_A);
  EXPECT_EQ(Text(window, IDC_OUTPUT), " 0");
  Press(window, IDC_INPUT_B);
  EXPECT_EQ(Text(window, IDC_OUTPUT), " 1");

  // IDC_BACK enables IDC_NEXT again, and the missing file is reported again.
  Press(window, IDC_BACK);
  EXPECT_TRUE(Enabled(window, IDC_NEXT));
  ExpectPictureShown(window, ElementColour(1));
  Press(window, IDC_NEXT);
  Press(window, IDC_NEXT);
  const HWND again = program.WaitMessageBox();
  ExpectMissingFileMessage(program, again, "Файл 3.bmp не найден . ");
  // The main window stays usable meanwhile: a step back inside the unfinished step.
  Press(window, IDC_BACK);
  EXPECT_TRUE(IsWindow(again));
  trainer_window::CloseMessageBox(again, window);
  ExpectElementTwoShown(window);
  ExpectAllNotEntered(window);

  // A file removed while the program runs: the step back to it is reported, the element
  // still shown stays current, and «Далее >>» stays as the click left it.
  dir.Remove(BmpName(1));
  Press(window, IDC_BACK);
  const HWND removed = program.WaitMessageBox();
  ExpectMissingFileMessage(program, removed, "Файл 1.bmp не найден . ");
  trainer_window::CloseMessageBox(removed, window);
  ExpectElementTwoShown(window);
  EXPECT_TRUE(Enabled(window, IDC_NEXT));
  EXPECT_TRUE(Enabled(window, IDC_BACK));
  ExpectAllNotEntered(window);

  EXPECT_EQ(program.TopLevelWindows().size(), 1u);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// The element shown: its name and its picture.
void ExpectElementShown(HWND window, int element) {
  EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), std::string(" Элемент ") + kGateNames[element - 1]);
  ExpectPictureShown(window, ElementColour(element));
}

// Steps back onto files removed while the program runs are reported and leave «Далее >>» as it
// was: the elements after the one still shown stay within reach, also when the first file
// goes and «<<Назад» disables itself at the start.
TEST(PictureFiles, StepsBackOntoRemovedFilesLeaveTheWayForwardOpen) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);

  dir.Remove(BmpName(1));
  Press(window, IDC_BACK);  // at the start, onto the removed first file
  const HWND first = program.WaitMessageBox();
  ExpectMissingFileMessage(program, first, "Файл 1.bmp не найден . ");
  EXPECT_TRUE(Enabled(window, IDC_NEXT));
  trainer_window::CloseMessageBox(first, window);
  ExpectElementShown(window, 1);
  EXPECT_FALSE(Enabled(window, IDC_BACK));
  EXPECT_TRUE(Enabled(window, IDC_NEXT));

  Press(window, IDC_NEXT);
  Press(window, IDC_NEXT);
  ExpectElementShown(window, 3);
  dir.Remove(BmpName(2));
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("step back " + std::to_string(attempt));
    Press(window, IDC_BACK);
    const HWND box = program.WaitMessageBox();
    ExpectMissingFileMessage(program, box, "Файл 2.bmp не найден . ");
    EXPECT_TRUE(Enabled(window, IDC_NEXT));  // already while the message is open
    trainer_window::CloseMessageBox(box, window);
    ExpectElementShown(window, 3);
    EXPECT_TRUE(Enabled(window, IDC_BACK));
    EXPECT_TRUE(Enabled(window, IDC_NEXT));
    ExpectAllNotEntered(window);
  }
  Press(window, IDC_NEXT);
  ExpectElementShown(window, 4);
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// The window initialisation counts element 1 as shown: a first step forward onto a missing
// file comes back to it, so the inputs give OR's output, and a click on «<<Назад» is then a
// click at the start of the range, which loads 1.bmp and finds it.
TEST(PictureFiles, FirstStepOntoAMissingFileKeepsTheFirstElementCurrent) {
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir, {1});
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  Press(window, IDC_NEXT);
  const HWND box = program.WaitMessageBox();
  ExpectMissingFileMessage(program, box, "Файл 2.bmp не найден . ");
  trainer_window::CloseMessageBox(box, window);

  Press(window, IDC_INPUT_A);
  Press(window, IDC_INPUT_A);
  Press(window, IDC_INPUT_B);
  EXPECT_EQ(Text(window, IDC_INPUT_A), " 1");
  EXPECT_EQ(Text(window, IDC_INPUT_B), " 0");
  EXPECT_EQ(Text(window, IDC_OUTPUT), " 1");  // X1 = 1, X2 = 0 through OR

  Press(window, IDC_BACK);
  EXPECT_EQ(program.WaitMessageBox(1000), nullptr);
  EXPECT_EQ(program.TopLevelWindows().size(), 1u);
  ExpectElementShown(window, 1);
  EXPECT_FALSE(Enabled(window, IDC_BACK));
  EXPECT_TRUE(Enabled(window, IDC_NEXT));
  ExpectAllNotEntered(window);
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// Files there under a picture's name that are no bitmap the system reads.
struct Unreadable {
  const char* what;
  std::vector<char> (*bytes)();  // null: a directory
};
const Unreadable kUnreadable[] = {
    {"a directory", nullptr},
    {"an empty file", [] { return std::vector<char>{}; }},
    {"random bytes", [] { return picture_bytes::RandomBytes(3000); }},
    {"a text file", [] { return picture_bytes::Text("not a picture\r\n"); }},
    {"a PNG image", picture_bytes::Png},
    {"a truncated header", picture_bytes::TruncatedHeader},
};
// The way through them: to 2, 3 and 4 and back to 3, 2 and 1, each file put in place just
// before its step, while the program runs.
struct Stop {
  int clicked;
  int element;
};
constexpr Stop kWay[] = {{IDC_NEXT, 2}, {IDC_NEXT, 3}, {IDC_NEXT, 4},
                         {IDC_BACK, 3}, {IDC_BACK, 2}, {IDC_BACK, 1}};

void PutInPlace(const driver::TempDir& dir, const std::string& name, const Unreadable& file) {
  dir.Remove(name);
  if (file.bytes) {
    dir.Write(name, file.bytes());
  } else {
    dir.MakeDir(name);
  }
}

TEST(PictureFiles, UnreadableFilesShowTheFaceColourWithoutMessage) {
  static_assert(std::size(kUnreadable) == std::size(kWay));
  driver::TempDir dir;
  picture_bytes::WriteElementPictures(dir, {1});
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ExpectPictureShown(window, ElementColour(1));

  for (std::size_t i = 0; i < std::size(kWay); ++i) {
    SCOPED_TRACE(kUnreadable[i].what);
    PutInPlace(dir, BmpName(kWay[i].element), kUnreadable[i]);
    Press(window, kWay[i].clicked);
    EXPECT_EQ(program.TopLevelWindows().size(), 1u);  // no message
    EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), std::string(" Элемент ") + kGateNames[kWay[i].element - 1]);
    // Never the last picture: the first of these steps leaves element 1's.
    ExpectPictureShown(window, trainer_window::FaceColour());
    ExpectAllNotEntered(window);
    EXPECT_TRUE(Enabled(window, kWay[i].clicked == IDC_NEXT ? IDC_BACK : IDC_NEXT));
  }
  // A readable file again: every step reads its file anew.
  picture_bytes::WriteElementPictures(dir, {2});
  Press(window, IDC_NEXT);
  ExpectPictureShown(window, ElementColour(2));

  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// The client's four corner pixels on the screen, each in the colour of its quarter of the
// picture. The loader may smooth while it stretches (Wine's does), so only the corners keep
// the pure colours; the exact size of the bitmap is checked in process.
void ExpectQuadrantsFillTheClientArea(HWND window, const COLORREF (&quadrants)[4]) {
  const RECT client = driver::ClientScreenRect(window);
  const POINT corners[4] = {{client.left, client.top},
                            {client.right - 1, client.top},
                            {client.left, client.bottom - 1},
                            {client.right - 1, client.bottom - 1}};
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    SCOPED_TRACE("corner " + std::to_string(quadrant));
    EXPECT_EQ(PixelOnceItIs(corners[quadrant], quadrants[quadrant]), quadrants[quadrant]);
  }
}

TEST(PictureFiles, PicturesOfOtherShapesAreStretchedOverExactlyTheClientArea) {
  constexpr COLORREF kWide[4] = {RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250), RGB(250, 250, 0)};
  constexpr COLORREF kTall[4] = {RGB(0, 250, 250), RGB(250, 0, 250), RGB(120, 60, 0), RGB(0, 90, 120)};
  driver::TempDir dir;
  dir.Write("1.bmp", picture_bytes::Quadrants(4, 2, kWide[0], kWide[1], kWide[2], kWide[3]));
  dir.Write("2.bmp", picture_bytes::Quadrants(2, 6, kTall[0], kTall[1], kTall[2], kTall[3]));
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  {
    SCOPED_TRACE("4 x 2 at start-up");
    ExpectQuadrantsFillTheClientArea(window, kWide);
  }
  Press(window, IDC_NEXT);
  {
    SCOPED_TRACE("2 x 6 after a step");
    ExpectQuadrantsFillTheClientArea(window, kTall);
  }
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(PictureFiles, AreTakenFromTheCurrentDirectoryNotTheProgramsOwn) {
  driver::TempDir programDir;
  const std::string exe = programDir.File("tervix.exe");
  ASSERT_TRUE(CopyFileA(driver::kTervixExe, exe.c_str(), FALSE));
  for (int element = 1; element <= 4; ++element) {
    programDir.Write(BmpName(element), picture_bytes::Solid(RGB(255, 0, 255)));
  }
  driver::TempDir currentDir;
  picture_bytes::WriteElementPictures(currentDir, {1});  // and no 2.bmp
  driver::Program program(currentDir.path(), exe);
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  ExpectPictureShown(window, ElementColour(1));
  Press(window, IDC_NEXT);
  const HWND box = program.WaitMessageBox();
  ExpectMissingFileMessage(program, box, "Файл 2.bmp не найден . ");
  trainer_window::CloseMessageBox(box, window);
  ExpectPictureShown(window, ElementColour(1));
  EXPECT_EQ(Text(window, IDC_ELEMENT_NAME), " Элемент ИЛИ");
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace
