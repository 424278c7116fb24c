// Programs and their windows.

#include "bench/bench_windows.h"

#include "bench/stats.h"
#include "tests/driver/driver.h"

namespace bench {
namespace {

struct DialogSearch {
  DWORD pid;
  HWND found;
};

// Keeps the first window that passes all three tests; FALSE ends the enumeration there. #32770 is
// the system's dialog class.
BOOL CALLBACK MatchVisibleDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<DialogSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->pid && IsWindowVisible(window) && driver::ClassName(window) == "#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

double NowMs() {
  // Read once, as the frequency is fixed while the system runs. At 10,000,000 ticks a second this
  // is 10000, so 25000 ticks make 2.5 ms.
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

HWND FindVisibleDialog(DWORD pid) {
  DialogSearch search{pid, nullptr};
  EnumWindows(MatchVisibleDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void SendClick(HWND button) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

void Settle(HWND window, DWORD ms) {
  driver::Sync(window);
  Sleep(ms);
  driver::Sync(window);
}

double WaitImage(ScreenReader& reader, const Image& image, double start) {
  // The limit counts from start, not from this call.
  while (NowMs() - start < kEndpointTimeoutMs) {
    if (reader.Shows(image)) return NowMs() - start;
    Sleep(0);
  }
  return kNoSample;
}

std::string Directory(const std::string& path) {
  // Keeps the separator: "a/b.exe" gives "a/". Without one, npos + 1 wraps to 0 and the result is
  // empty.
  return path.substr(0, path.find_last_of("/\\") + 1);
}

}  // namespace bench
