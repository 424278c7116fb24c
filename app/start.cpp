// The process's start code. The program uses no C runtime, so this is the entry point:
// COM for the one thread around the whole program, and AppMain's result as the exit code.

#include <objbase.h>
#include <windows.h>

#include "app/main_window.h"

extern "C" void WINAPI TervixStart() {
  CoInitialize(nullptr);
  const int exitCode = AppMain();
  CoUninitialize();
  ExitProcess(static_cast<UINT>(exitCode));
}
