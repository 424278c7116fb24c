// Starts tervix.exe in the current directory and tells where its controls are: one line
// "ID LEFT TOP WIDTH HEIGHT" per control of the control table, in pixels of the client area,
// then saves the client area as it looks on the screen. The web edition's rectangle test sets
// these beside the page's own. Usage: tervix_web_rects OUT.bmp

#include <windows.h>

#include <cstdio>

#include "app/control_table.h"
#include "tests/driver/driver.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tervix_web_rects OUT.bmp\n");
    return 2;
  }
  driver::Program program(driver::CurrentDirectory());
  const HWND window = program.WaitMainWindow();
  if (!window) {
    std::fprintf(stderr, "tervix.exe showed no main window\n");
    return 3;
  }
  const RECT client = driver::ClientScreenRect(window);
  for (const ControlRow& row : kControlTable) {
    const RECT r = driver::ScreenRect(GetDlgItem(window, row.id));
    std::printf("%d %ld %ld %ld %ld\n", row.id, r.left - client.left, r.top - client.top,
                r.right - r.left, r.bottom - r.top);
  }
  driver::Pause(400);
  const bool saved = driver::SaveScreenBmp(client, argv[1]);
  driver::CloseWindow(window);
  const DWORD exitCode = program.WaitExit();
  if (!saved) {
    std::fprintf(stderr, "could not save %s\n", argv[1]);
    return 4;
  }
  return static_cast<int>(exitCode);
}
