// Starts tervix.exe in the current directory, clicks as told, saves the window as it looks
// on the screen, closes it through its Close command and returns the program's exit code.
// Usage: tervix_windowshot OUT.bmp [CLICKS], CLICKS a string of a (input A), b (input B),
// n (Далее >>) and p (<<Назад).

#include <windows.h>

#include <cstdio>
#include <string>

#include "app/control_table.h"
#include "tests/driver/driver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tervix_windowshot OUT.bmp [CLICKS]\n");
    return 2;
  }
  driver::Program program(driver::CurrentDirectory());
  const HWND window = program.WaitMainWindow();
  if (!window) {
    std::fprintf(stderr, "tervix.exe showed no main window\n");
    return 3;
  }
  const std::string clicks = argc > 2 ? argv[2] : "";
  for (const char click : clicks) {
    const int id = click == 'a' ? IDC_INPUT_A : click == 'b' ? IDC_INPUT_B
                 : click == 'n' ? IDC_NEXT : IDC_BACK;
    driver::Click(GetDlgItem(window, id));
  }
  // Let the desktop show every repaint before the pixels are read.
  driver::Pause(400);
  const bool saved = driver::SaveScreenBmp(driver::ScreenRect(window), argv[1]);
  driver::CloseWindow(window);
  const DWORD exitCode = program.WaitExit();
  if (!saved) {
    std::fprintf(stderr, "could not save %s\n", argv[1]);
    return 4;
  }
  return static_cast<int>(exitCode);
}
