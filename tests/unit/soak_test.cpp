// Soak: a long session of clicks through the real message path keeps exactly one picture
// bitmap alive and holds no more GDI objects at its end than once it has settled, and a
// whole session, in process or with the real program, writes nothing.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "app/main_window.h"
#include "bench/gdi_objects.h"
#include "tests/driver/driver.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace {

constexpr int kSoakClicks = 10000;
// The first clicks make what the controls keep for the rest of the session (under Wine the
// first input click leaves six bitmaps more, and no click after it adds any); the GDI
// objects are counted from here on. By then the session has reloaded and erased several times.
constexpr int kSettlingClicks = 100;
constexpr int kProgramSessionClicks = 200;

// One entry of a directory as a file's reader and writer would tell it apart.
struct Entry {
  std::string name;
  DWORD attributes;
  std::uint64_t written;
  std::vector<char> bytes;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Snapshot(const std::string& dir) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAA found;
  const HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::uint64_t written =
        (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
        found.ftLastWriteTime.dwLowDateTime;
    entries.push_back({name, found.dwFileAttributes, written,
                       driver::ReadFileBytes(dir + "\\" + name)});
  } while (FindNextFileA(find, &found));
  FindClose(find);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// The same mixed session on every run: mostly input clicks, one in eight a navigation click,
// in either direction, ends of the range included. Each reload reads and scales a picture
// file, which is what takes the time.
class ClickSequence {
 public:
  int NextButton() {
    state_ = state_ * 1664525u + 1013904223u;
    const unsigned pick = (state_ >> 16) % 16;
    if (pick == 0) return IDC_NEXT;
    if (pick == 1) return IDC_BACK;
    return pick % 2 ? IDC_INPUT_A : IDC_INPUT_B;
  }

 private:
  std::uint32_t state_ = 20240601u;
};

bool IsNavigation(int id) { return id == IDC_NEXT || id == IDC_BACK; }

// The main window built as start-up builds it, in a directory holding copies of the
// pictures as the current directory, and initialised as the modal run initialises it; the
// clicks then reach MainDialogProc and the handler as WM_COMMAND.
class SoakSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.CopyAllPictures();
    GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.path().c_str()));
    before_ = Snapshot(dir_.path());
    InitTrainerState();
    BuildMainWindow(nullptr);
    ASSERT_NE(mainWindow, nullptr);
    AttachMainWindowHandler(HandleMainWindowEvent);
    // Shown without activation, so that every reload also repaints through the erase.
    ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(mainWindow);
  }

  void TearDown() override {
    if (IsWindow(mainWindow)) EndMainWindowRun(0);
    AttachMainWindowHandler(nullptr);
    DeleteObject(displayFont);
    displayFont = nullptr;
    SetCurrentDirectoryA(savedDirectory_);
  }

  driver::TempDir dir_;
  char savedDirectory_[MAX_PATH] = {};
  std::vector<Entry> before_;
};

TEST_F(SoakSession, TenThousandClicksKeepOnePictureBitmapLeakNoGdiObjectAndWriteNothing) {
  ASSERT_EQ(GetObjectType(elementPicture.bitmap), static_cast<DWORD>(OBJ_BITMAP));
  ASSERT_TRUE(bench::GdiCountWorks()) << "the GDI objects of this process cannot be counted";
  ClickSequence sequence;
  int navigationClicks = 0;
  int replaced = 0;
  int settledObjects = 0;
  int settledNavigationClicks = 0;
  for (int click = 0; click < kSoakClicks; ++click) {
    if (click == kSettlingClicks) {
      settledObjects = bench::CountGdiObjects();
      settledNavigationClicks = navigationClicks;
    }
    const int id = sequence.NextButton();
    const HWND button = GetDlgItem(mainWindow, id);
    // A user's click reaches enabled buttons only.
    if (!IsWindowEnabled(button)) continue;
    if (IsNavigation(id)) ++navigationClicks;
    const HBITMAP previous = elementPicture.bitmap;
    SendMessageA(button, BM_CLICK, 0, 0);
    ASSERT_EQ(GetObjectType(elementPicture.bitmap), static_cast<DWORD>(OBJ_BITMAP))
        << "click " << click << " on " << id;
    if (elementPicture.bitmap != previous) {
      ++replaced;
      ASSERT_EQ(GetObjectType(previous), 0u) << "click " << click << " left the old picture alive";
    }
    ASSERT_GE(trainerState.elementNumber, kFirstElement);
    ASSERT_LE(trainerState.elementNumber, kLastElement);
  }
  // Every navigation click reloads, also at the ends of the range; input clicks never do.
  EXPECT_GT(navigationClicks, kSoakClicks / 16);
  EXPECT_EQ(replaced, navigationClicks);
  // Not one more object, however few: a leak in any click or erase grows with the clicks.
  EXPECT_GT(settledNavigationClicks, 0);
  EXPECT_EQ(bench::CountGdiObjects(), settledObjects)
      << "GDI objects, counted after click " << kSettlingClicks << " and after click "
      << kSoakClicks << ", with " << navigationClicks - settledNavigationClicks
      << " navigation clicks between, each reloading and erasing once";

  const HBITMAP last = elementPicture.bitmap;
  EndMainWindowRun(0);
  EXPECT_FALSE(IsWindow(mainWindow));
  EXPECT_EQ(GetObjectType(last), 0u) << "the last picture outlived the window";
  EXPECT_TRUE(Snapshot(dir_.path()) == before_) << "the session changed the current directory";
}

// The real program, from start to its exit: not one file of its current directory changes,
// and none is added.
TEST(SoakProgram, AWholeSessionWritesNoFile) {
  driver::TempDir dir;
  dir.CopyAllPictures();
  const std::vector<Entry> before = Snapshot(dir.path());
  ASSERT_EQ(before.size(), 4u);
  {
    driver::Program program(dir.path());
    const HWND window = program.WaitMainWindow();
    ASSERT_NE(window, nullptr);
    ClickSequence sequence;
    for (int click = 0; click < kProgramSessionClicks; ++click) {
      const HWND button = GetDlgItem(window, sequence.NextButton());
      if (IsWindowEnabled(button)) driver::Click(button);
    }
    driver::Sync(window);
    driver::CloseWindow(window);
    EXPECT_EQ(program.WaitExit(), 0u);
  }
  EXPECT_TRUE(Snapshot(dir.path()) == before) << "the program changed its current directory";
}

}  // namespace
