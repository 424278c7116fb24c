// What mapping the help program costs a fresh process in the state the link label finds it
// in (COM and the common controls up, no shell): loaded as a full library ("full" on the
// command line) or as a data file (anything else), then its hand cursor copied and the module
// released, as the link label does (Wine's help program has no such cursor: the look-up
// fails and the module is released all the same). The exit code is the time that took, in
// microseconds, plus 1; 0 says the help program could not be loaded.

#include "bench/baseline_platform.h"

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr int kHelpHandCursor = 106;

bool AskedForFullLoad() {
  const char* line = GetCommandLineA();
  // The last word of the command line.
  const char* word = line;
  for (const char* c = line; *c; ++c) {
    if (*c == ' ') word = c + 1;
  }
  return lstrcmpA(word, "full") == 0;
}

}  // namespace

extern "C" void WINAPI BaselineStart() {
  baseline::InitPlatform();
  char path[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(path, MAX_PATH);
  lstrcpynA(path + length, kHelpProgram, MAX_PATH - static_cast<int>(length));
  const bool full = AskedForFullLoad();

  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const HMODULE help = full ? LoadLibraryA(path)
                            : LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  const HCURSOR loaded = help ? LoadCursorA(help, MAKEINTRESOURCEA(kHelpHandCursor)) : nullptr;
  const HCURSOR copy = loaded ? CopyCursor(loaded) : nullptr;
  if (help) FreeLibrary(help);
  QueryPerformanceCounter(&end);

  if (copy) DestroyCursor(copy);
  CoUninitialize();
  ExitProcess(help ? static_cast<UINT>((end.QuadPart - start.QuadPart) * 1000000 /
                                       frequency.QuadPart) + 1
                   : 0);
}
