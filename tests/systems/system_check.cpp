// Drives the trainer that the Linux launcher started, from inside the same Wine prefix, by
// Win32 messages: the launcher's program is found by its main window, not started here.
// Usage:
//   tervix_system_check drive PICTURES
//       element 1 shows PICTURES\1.bmp; its two inputs give the output of its rule; a step
//       shows element 2 with PICTURES\2.bmp and no input entered; a press on the link asks
//       the shell to open the site (what the shell then runs is the caller's to see); the
//       Close command ends the program with exit code 0
//   tervix_system_check missing
//       the program runs in a folder that holds no 2.bmp (any more): the step to element 2
//       reports the missing file in a message box, element 1 stays, and Close ends it with 0
// Prints what it found and exits with 0 when everything holds, 1 when something does not.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "trainer/element_catalogue.h"

namespace {

constexpr DWORD kWindowWaitMs = 60000;
constexpr char kMissingSecondPicture[] = "Файл 2.bmp не найден . ";
constexpr char kMessageBoxTitle[] = "Tervix 1.0";

int failures = 0;

// The line in UTF-8, as the Linux terminal and log read it: the texts are Windows-1251.
std::string Utf8(const std::string& ansi) {
  std::wstring wide(ansi.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                  wide.data(), static_cast<int>(wide.size())));
  std::string utf8(wide.size() * 3 + 1, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                  utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
  return utf8;
}

bool Expect(bool holds, const std::string& what) {
  std::printf("%s: %s\n", holds ? "ok" : "FAIL", Utf8(what).c_str());
  std::fflush(stdout);
  if (!holds) ++failures;
  return holds;
}

// The trainer's main window: a dialog that holds the link label.
BOOL CALLBACK FindTrainerWindow(HWND window, LPARAM found) {
  const HWND link = GetDlgItem(window, IDC_LINK);
  if (IsWindowVisible(window) && driver::ClassName(window) == "#32770" && link &&
      driver::ClassName(link) == "PBURL32") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitTrainerWindow() {
  const DWORD start = GetTickCount();
  HWND found = nullptr;
  while (!found && GetTickCount() - start < kWindowWaitMs) {
    EnumWindows(FindTrainerWindow, reinterpret_cast<LPARAM>(&found));
    if (!found) driver::Pause(100);
  }
  return found;
}

// A control's text in the ANSI code page, read through the wide interface: Wine 5 answers a
// WM_GETTEXT sent in ANSI from another process with the first character alone.
std::string AnsiText(HWND control) {
  const std::wstring wide = driver::TextW(control);
  std::string text(wide.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         text.data(), static_cast<int>(text.size()), nullptr, nullptr);
  text.resize(length > 0 ? length : 0);
  return text;
}

std::string Text(HWND window, int id) { return AnsiText(GetDlgItem(window, id)); }

std::string LevelText(int level) { return " " + std::to_string(level); }

std::string ElementName(int element) {
  return std::string(kElementLabelPrefix) +
         std::string(kElementCatalogue[element - kFirstElement].gateName);
}

void ExpectElement(HWND window, int element) {
  const std::string name = Text(window, IDC_ELEMENT_NAME);
  Expect(name == ElementName(element),
         "element " + std::to_string(element) + " is shown (its name reads \"" + name + "\")");
}

// The text a control starts with, from the control table.
std::string FirstText(int id) {
  for (const ControlRow& row : kControlTable) {
    if (row.id == id && row.text) return row.text;
  }
  return {};
}

// No input entered: the input buttons read inputText (their first text at the start, the
// trainer's own after a step), the output the trainer's.
void ExpectNothingEntered(HWND window, const std::string& inputText) {
  Expect(Text(window, IDC_INPUT_A) == inputText && Text(window, IDC_INPUT_B) == inputText &&
             Text(window, IDC_OUTPUT) == kNotEnteredText,
         "no input entered: X1 \"" + Text(window, IDC_INPUT_A) + "\", X2 \"" +
             Text(window, IDC_INPUT_B) + "\", Y \"" + Text(window, IDC_OUTPUT) + "\"");
}

void ExpectPicture(HWND window, const std::string& bmpPath) {
  driver::PictureMatch match;
  // The desktop may take a moment to show what the program painted.
  for (int attempt = 0; attempt < 20; ++attempt) {
    match = driver::ComparePicture(window, bmpPath);
    if (match.compared > 0 && match.differing == 0) break;
    driver::Pause(250);
  }
  Expect(match.compared > 0 && match.differing == 0,
         "the client area shows " + bmpPath + ": " + std::to_string(match.differing) + " of " +
             std::to_string(match.compared) + " pixels outside the controls differ");
}

// X1 pressed twice (to 1), X2 once (to 0): the output answers only once both are entered.
void EnterInputs(HWND window, int element) {
  driver::Click(GetDlgItem(window, IDC_INPUT_A));
  driver::Click(GetDlgItem(window, IDC_INPUT_A));
  Expect(Text(window, IDC_INPUT_A) == LevelText(1), "X1 reads 1 after two presses");
  Expect(Text(window, IDC_OUTPUT) == kNotEnteredText, "Y waits while X2 is not entered");
  driver::Click(GetDlgItem(window, IDC_INPUT_B));
  Expect(Text(window, IDC_INPUT_B) == LevelText(0), "X2 reads 0 after one press");
  const std::string expected =
      LevelText(ElementOutput(kElementCatalogue[element - kFirstElement], 1, 0));
  Expect(Text(window, IDC_OUTPUT) == expected,
         "Y reads \"" + Text(window, IDC_OUTPUT) + "\" for X1 = 1, X2 = 0, expected \"" +
             expected + "\"");
}

// A left press and release on the link's text, as the mouse would give them.
void PressLink(const driver::Program& program, HWND window) {
  const HWND link = GetDlgItem(window, IDC_LINK);
  PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  driver::Sync(link);
  Expect(IsWindow(window) && program.TopLevelWindows().size() == 1,
         "after the press the program shows its main window and nothing else");
}

void CloseAndExpectExitCode0(driver::Program& program, HWND window) {
  driver::CloseWindow(window);
  const DWORD exitCode = program.WaitExit();
  Expect(exitCode == 0, "the Close command ends the program with exit code " +
                            std::to_string(exitCode));
}

// The trainer that the launcher started, attached to: its main window, found on this prefix's
// desktop, and its process, opened so that its end and its other windows can be watched.
// Null window when either is missing; the reason is printed.
struct Trainer {
  HWND window = nullptr;
  std::unique_ptr<driver::Program> program;
};

Trainer AttachToTrainer() {
  Trainer trainer;
  const HWND window = WaitTrainerWindow();
  if (!Expect(window != nullptr, "the trainer's main window is on this prefix's desktop")) {
    return trainer;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  trainer.program = std::make_unique<driver::Program>(pid);
  if (!Expect(trainer.program->started(), "the trainer's process opens")) return trainer;
  driver::Sync(window);
  trainer.window = window;
  return trainer;
}

int Drive(const std::string& pictures) {
  const Trainer trainer = AttachToTrainer();
  if (!trainer.window) return 1;
  driver::Program& program = *trainer.program;
  const HWND window = trainer.window;

  ExpectElement(window, 1);
  ExpectNothingEntered(window, FirstText(IDC_INPUT_A));
  ExpectPicture(window, pictures + "\\1.bmp");
  EnterInputs(window, 1);

  driver::Click(GetDlgItem(window, IDC_NEXT));
  ExpectElement(window, 2);
  ExpectNothingEntered(window, kNotEnteredText);
  ExpectPicture(window, pictures + "\\2.bmp");

  PressLink(program, window);
  CloseAndExpectExitCode0(program, window);
  return failures ? 1 : 0;
}

// A dialog of the program's beside its main window: the program's message box.
HWND WaitMessageBox(const driver::Program& program, HWND window) {
  for (int i = 0; i < 150; ++i) {
    for (const HWND other : program.TopLevelWindows()) {
      if (other != window && driver::ClassName(other) == "#32770") return other;
    }
    driver::Pause(100);
  }
  return nullptr;
}

int Missing() {
  const Trainer trainer = AttachToTrainer();
  if (!trainer.window) return 1;
  driver::Program& program = *trainer.program;
  const HWND window = trainer.window;
  ExpectElement(window, 1);

  driver::Click(GetDlgItem(window, IDC_NEXT));
  const HWND box = WaitMessageBox(program, window);
  if (!Expect(box != nullptr, "the step to element 2 opens a message box")) return 1;
  Expect(AnsiText(box) == kMessageBoxTitle, "the message box is titled \"" + AnsiText(box) + "\"");
  // The message box's text is its static control with identifier 0xFFFF.
  const std::string text = Text(box, 0xFFFF);
  Expect(text == kMissingSecondPicture,
         "the message box says \"" + text + "\", expected \"" + kMissingSecondPicture + "\"");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  for (int i = 0; i < 250 && IsWindow(box); ++i) driver::Pause(20);
  Expect(!IsWindow(box), "OK closes the message box");
  driver::Sync(window);
  ExpectElement(window, 1);

  CloseAndExpectExitCode0(program, window);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "drive") return Drive(args[1]);
  if (args.size() == 1 && args[0] == "missing") return Missing();
  std::fprintf(stderr, "usage: see the head of tests/systems/system_check.cpp\n");
  return 2;
}
