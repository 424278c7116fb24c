// The picture bitmap in process: exactly one alive at any time, of exactly the client size,
// showing the current element, replaced on every step and released when the window goes;
// also when clicks arrive while the missing-file message is open.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "app/main_window.h"
#include "tests/driver/driver.h"
#include "tests/e2e/picture_bytes.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace {

using picture_bytes::ElementColour;

// The element whose picture the bitmap holds (each has a colour of its own), 0 for none.
int ElementShownBy(HBITMAP bitmap) {
  if (!bitmap) return 0;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  const COLORREF colour = GetPixel(memory, 0, 0);
  SelectObject(memory, previous);
  DeleteDC(memory);
  for (int element = 1; element <= 4; ++element) {
    if (colour == ElementColour(element)) return element;
  }
  return -1;
}

// Every bitmap that has been current, in order.
std::vector<HBITMAP> seenBitmaps;

void Click(int id) {
  HandleMainWindowEvent(mainWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  const HBITMAP current = elementPicture.bitmap;
  if (current && (seenBitmaps.empty() || seenBitmaps.back() != current)) {
    seenBitmaps.push_back(current);
  }
}

// The hidden main window, initialised by the handler, with the current directory in a
// temporary folder that holds the pictures; everything undone afterwards.
class PictureLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int element = 1; element <= 4; ++element) {
      dir_.Write(std::to_string(element) + ".bmp", picture_bytes::Solid(ElementColour(element)));
    }
    seenBitmaps.clear();
    GetCurrentDirectoryA(MAX_PATH, previousDir_);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.path().c_str()));
  }

  void Start() {
    InitTrainerState();
    ASSERT_NE(BuildMainWindow(nullptr), nullptr);
    HandleMainWindowEvent(mainWindow, WM_INITDIALOG, reinterpret_cast<WPARAM>(mainWindow), 0);
    seenBitmaps.push_back(elementPicture.bitmap);
  }

  void TearDown() override {
    if (IsWindow(mainWindow)) {
      HandleMainWindowEvent(mainWindow, WM_DESTROY, 0, 0);
      DestroyWindow(mainWindow);
    }
    DeleteObject(displayFont);
    SetCurrentDirectoryA(previousDir_);
  }

  // Every bitmap that has been current is gone, but the current one, which is a bitmap of
  // exactly the client size holding the current element's picture.
  void ExpectOneBitmapOfTheShownElement(int element) {
    for (const HBITMAP old : seenBitmaps) {
      if (old != elementPicture.bitmap) {
        EXPECT_EQ(GetObjectType(old), 0u) << "a replaced bitmap lives";
      }
    }
    EXPECT_EQ(trainerState.elementNumber, element);
    ASSERT_EQ(GetObjectType(elementPicture.bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(ElementShownBy(elementPicture.bitmap), element);
    BITMAP info{};
    GetObjectA(elementPicture.bitmap, sizeof info, &info);
    RECT client{};
    GetClientRect(mainWindow, &client);
    EXPECT_EQ(info.bmWidth, client.right);
    EXPECT_EQ(info.bmHeight, client.bottom);
    // Device-compatible, not a DIB section: asked for a DIB section's description, the
    // bitmap gives a plain bitmap's, with no pixel bits in the process's memory.
    DIBSECTION section{};
    EXPECT_EQ(GetObjectA(elementPicture.bitmap, sizeof section, &section),
              static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(section.dsBm.bmBits, nullptr);
  }

  driver::TempDir dir_;
  char previousDir_[MAX_PATH] = {};
};

TEST_F(PictureLifetime, ManyStepsKeepOneBitmapAndTheWindowsEndReleasesIt) {
  // A file that is no bitmap on the way: its step leaves no bitmap and still releases the one
  // before it.
  dir_.Write("3.bmp", {});
  Start();
  ExpectOneBitmapOfTheShownElement(1);
  // There and back again, twice, with clicks at both ends.
  constexpr int kSteps[] = {IDC_NEXT, IDC_NEXT, IDC_NEXT, IDC_NEXT, IDC_NEXT, IDC_BACK,
                            IDC_BACK, IDC_BACK, IDC_BACK, IDC_BACK, IDC_NEXT, IDC_BACK};
  int element = 1;
  for (int round = 0; round < 2; ++round) {
    for (const int id : kSteps) {
      element = id == IDC_NEXT ? std::min(element + 1, 4) : std::max(element - 1, 1);
      SCOPED_TRACE("element " + std::to_string(element));
      Click(id);
      if (element == 3) {
        EXPECT_EQ(elementPicture.bitmap, nullptr);
        EXPECT_EQ(trainerState.elementNumber, 3);
        for (const HBITMAP old : seenBitmaps) EXPECT_EQ(GetObjectType(old), 0u);
      } else {
        ExpectOneBitmapOfTheShownElement(element);
      }
    }
  }
  const HBITMAP last = elementPicture.bitmap;
  ASSERT_EQ(GetObjectType(last), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(HandleMainWindowEvent(mainWindow, WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(GetObjectType(last), 0u);
  // Nothing left to release a second time.
  EXPECT_EQ(elementPicture.bitmap, nullptr);
  DestroyWindow(mainWindow);
}

// What the message boxes' loops do on each tick of a timer: the next click or close of a
// script, run inside whichever missing-file message is open.
struct Action {
  int click;  // 0: close the message box on top
};

struct Script {
  const Action* actions;
  std::size_t count;
  std::size_t next;
  std::vector<std::string> messages;  // the texts of the boxes closed
  bool overran;
};
Script* script;

BOOL CALLBACK FindMessageBox(HWND window, LPARAM result) {
  if (IsWindowVisible(window) && driver::ClassName(window) == "#32770" &&
      driver::TextA(window) == "Tervix 1.0") {
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  return TRUE;
}

// A visible message box of this thread; the newest comes first.
HWND OpenMessageBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

void CALLBACK RunNextAction(HWND, UINT, UINT_PTR, DWORD) {
  if (script->next >= script->count) {
    // The script is done but a box is still open: close it, or the test would hang.
    if (const HWND box = OpenMessageBox()) {
      script->overran = true;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return;
  }
  const Action action = script->actions[script->next];
  if (action.click != 0) {
    ++script->next;
    Click(action.click);  // may open a box of its own, whose loop runs the next ticks
    return;
  }
  const HWND box = OpenMessageBox();
  if (!box) return;
  ++script->next;
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  script->messages.push_back(driver::MessageBoxText(box));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(PictureLifetime, ClicksWhileTheMissingFileMessageIsOpenKeepOneBitmapAndTheShownElement) {
  dir_.Remove("3.bmp");
  Start();
  Click(IDC_NEXT);
  ExpectOneBitmapOfTheShownElement(2);

  // The step to 3 opens the message; meanwhile the window takes a step back, an input click
  // and a step forward that opens a second message, inside which it steps back to 1.
  constexpr Action kActions[] = {{IDC_BACK}, {IDC_INPUT_A}, {IDC_NEXT}, {IDC_BACK},
                                 {IDC_BACK}, {0},           {0}};
  Script run{kActions, std::size(kActions), 0, {}, false};
  script = &run;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, RunNextAction);
  ASSERT_NE(timer, 0u);
  Click(IDC_NEXT);
  KillTimer(nullptr, timer);
  script = nullptr;

  EXPECT_EQ(run.next, run.count);
  EXPECT_FALSE(run.overran);
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{"Файл 3.bmp не найден . ", "Файл 3.bmp не найден . "}));
  // Element 1's picture was loaded last, so element 1 is current.
  ExpectOneBitmapOfTheShownElement(1);
  EXPECT_EQ(driver::TextA(GetDlgItem(mainWindow, IDC_ELEMENT_NAME)), " Элемент ИЛИ");
  for (const int id : {IDC_INPUT_A, IDC_INPUT_B, IDC_OUTPUT}) {
    EXPECT_EQ(driver::TextA(GetDlgItem(mainWindow, id)), " ?");
  }
  // The steps inside the messages loaded 2, 2 again and 1 again, each replacing the last.
  EXPECT_GE(seenBitmaps.size(), 5u);
}

}  // namespace
