// How the program starts and ends: without the first picture only the start-up message shows;
// with it, the window runs until its Close command, and the exit code is 0 either way; and
// with the common-control library missing or lacking its functions, the window runs all
// the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/common_controls_stand_in.h"
#include "tests/driver/driver.h"
#include "tests/e2e/message_box.h"

using driver::Program;
using driver::TempDir;

namespace {

using message_box::VisibleChildren;

// The copy of the program that the load-order cases start, under a name of its own, so that
// its load order is nobody else's.
constexpr char kCopyName[] = "tervix-load-order.exe";

// Wine's load order of one library for the programs of one name, set while it lives. Wine
// reads it from the registry when such a program starts; the environment variable of its
// command line would not reach a program started from here.
class LoadOrder {
 public:
  LoadOrder(const std::string& program, const char* library, const char* order)
      : key_("Software\\Wine\\AppDefaults\\" + program) {
    HKEY overrides = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &overrides, nullptr) != ERROR_SUCCESS) {
      return;
    }
    set_ = RegSetValueExA(overrides, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                          static_cast<DWORD>(std::string(order).size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(overrides);
  }
  ~LoadOrder() {
    RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
  }
  LoadOrder(const LoadOrder&) = delete;
  LoadOrder& operator=(const LoadOrder&) = delete;

  bool set() const { return set_; }

 private:
  std::string key_;
  bool set_ = false;
};

struct CommonControlsCase {
  const char* what;
  const char* standIn;  // put beside the program's copy as comctl32.dll; null: none
  const char* loadOrder;  // of comctl32: "" none, "native" the one beside the program
  std::vector<std::string> calls;  // the stand-in's calls that the start makes
};

}  // namespace

TEST(Startup, WithoutFirstPictureOnlyTheMessageShowsAndTheExitCodeIsZero) {
  TempDir dir;
  // The other pictures do not matter: only "1.bmp" is looked for.
  for (int element = 2; element <= 4; ++element) dir.CopyPicture(element);
  Program program(dir.path());
  ASSERT_TRUE(program.started());
  const HWND box = program.WaitMessageBox();
  ASSERT_NE(box, nullptr);
  driver::Pause(300);  // the box has painted

  EXPECT_EQ(driver::TextA(box), "Tervix 1.0");
  EXPECT_EQ(driver::TextW(box), L"Tervix 1.0");
  EXPECT_EQ(driver::MessageBoxText(box), "Ошибка загрузки .Файл 1.bmp не найден . ");
  EXPECT_EQ(driver::TextW(GetDlgItem(box, 0xFFFF)), L"Ошибка загрузки .Файл 1.bmp не найден . ");
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(program.TopLevelWindows(), std::vector<HWND>{box});

  // MB_OK: one button, OK.
  const std::vector<HWND> buttons = VisibleChildren(box, "Button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);

  message_box::ExpectErrorIcon(box);

  driver::Click(buttons[0]);
  EXPECT_EQ(program.WaitExit(), 0u);
}

// The system menu's Close item sends this command.
TEST(Startup, CloseCommandEndsWithExitCodeZero) {
  TempDir dir;
  dir.CopyAllPictures();
  Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(driver::TextW(window), L"Тервикс 1.0     Автор Ормакин");
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
  EXPECT_FALSE(IsWindow(window));
}

// The program's import list names no common-control library, so that the loader starts it
// without one; the library is looked up when the program runs. Each start runs a copy of the
// program in a folder of its own, where a stand-in takes the library's place.
TEST(Startup, WithoutTheCommonControlsOrTheirFunctionsTheWindowRuns) {
  // The request's size, and the bits of the Windows 95 classes (0xFF), the date classes
  // (0x100) and the internet classes (0x800) together: 0x9FF.
  const std::string request = stand_in::RequestCall(8, 0xFF | 0x100 | 0x800);
  const std::vector<CommonControlsCase> cases = {
      {"the library cannot be loaded", nullptr, "", {}},
      {"both functions: the extended one with the request", TERVIX_COMCTL32_BOTH, "native",
       {request}},
      {"no InitCommonControlsEx: InitCommonControls", TERVIX_COMCTL32_PLAIN, "native",
       {"InitCommonControls"}},
      {"neither function: no call", TERVIX_COMCTL32_NONE, "native", {}},
  };
  const std::vector<std::string> possibleCalls = {request, "InitCommonControls"};
  for (const CommonControlsCase& row : cases) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    dir.CopyAllPictures();
    const std::vector<char> program = driver::ReadFileBytes(driver::kTervixExe);
    ASSERT_FALSE(program.empty());
    dir.Write(kCopyName, program);
    if (row.standIn) {
      const std::vector<char> standIn = driver::ReadFileBytes(row.standIn);
      ASSERT_FALSE(standIn.empty()) << row.standIn;
      dir.Write("comctl32.dll", standIn);
    }
    const LoadOrder loadOrder(kCopyName, "comctl32", row.loadOrder);
    ASSERT_TRUE(loadOrder.set());
    Program started(dir.path(), dir.File(kCopyName));
    ASSERT_TRUE(started.started());
    const HWND window = started.WaitMainWindow();
    ASSERT_NE(window, nullptr);

    for (const std::string& call : possibleCalls) {
      const bool expected = std::find(row.calls.begin(), row.calls.end(), call) != row.calls.end();
      const std::string event = stand_in::CallEventName(started.pid(), call.c_str());
      const HANDLE told = OpenEventA(SYNCHRONIZE, FALSE, event.c_str());
      EXPECT_EQ(told != nullptr, expected) << call;
      if (told) CloseHandle(told);
    }

    // It runs: a click on an input is answered, and the Close command ends it.
    const HWND input = GetDlgItem(window, IDC_INPUT_A);
    driver::Click(input);
    EXPECT_EQ(driver::TextA(input), " 0");
    driver::CloseWindow(window);
    EXPECT_EQ(started.WaitExit(), 0u);
  }
}
