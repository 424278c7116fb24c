// In process: the program's own window built by its own code, for the repaint and the soak.

#include "bench/in_process.h"

// After windows.h, which it needs.
#include <psapi.h>

#include <functional>
#include <utility>

#include "app/control_table.h"
#include "app/main_window.h"
#include "bench/baseline_window.h"
#include "bench/bench_windows.h"
#include "bench/gdi_objects.h"
#include "bench/stats.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace bench {
namespace {

HBITMAP requiredCallsPicture;

INT_PTR CALLBACK RequiredCallsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_ERASEBKGND) {
    return baseline::ErasePicture(dialog, reinterpret_cast<HDC>(wParam), requiredCallsPicture,
                                  elementPicture.width, elementPicture.height);
  }
  return FALSE;
}

// The four calls, and TRUE without a message result.
INT_PTR CALLBACK CallsOnlyDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_ERASEBKGND) return FALSE;
  const HDC target = reinterpret_cast<HDC>(wParam);
  const HDC memory = CreateCompatibleDC(target);
  SelectObject(memory, requiredCallsPicture);
  BitBlt(target, 0, 0, elementPicture.width, elementPicture.height, memory, 0, 0, SRCCOPY);
  DeleteDC(memory);
  return TRUE;
}

INT_PTR CALLBACK AnswerOnlyDialogProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_ERASEBKGND;
}

// Sets the message result to 1 on every erase, and notes what it found there first.
LONG_PTR resultFoundOnEntry;
INT_PTR CALLBACK ResultProbeDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_ERASEBKGND) return FALSE;
  resultFoundOnEntry = GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
  return TRUE;
}

// Whether the dialog manager clears the result before every message: after one erase has set
// it to 1, what the next one finds.
LONG_PTR MessageResultOnEntry(HDC target) {
  const HWND probe = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), &kMainDialogTemplate.header, nullptr, ResultProbeDialogProc, 0);
  SendMessageA(probe, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
  resultFoundOnEntry = -1;
  SendMessageA(probe, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
  DestroyWindow(probe);
  return resultFoundOnEntry;
}

long long OwnPrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    return -1;
  }
  // Wine leaves PrivateUsage 0 and gives the same quantity (anonymous resident memory and
  // swap) as PagefileUsage.
  return static_cast<long long>(counters.PrivateUsage ? counters.PrivateUsage
                                                      : counters.PagefileUsage);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void MeasureRepaint(InProcessResult& result, int rounds) {
  const HDC screen = GetDC(nullptr);
  const int width = elementPicture.width;
  const int height = elementPicture.height;
  const HDC target = CreateCompatibleDC(screen);
  const HBITMAP targetBitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ targetPrevious = SelectObject(target, targetBitmap);
  // The baseline's own copy of the first picture, loaded as the program loads it.
  requiredCallsPicture = LoadPictureFile(kFirstPictureFile, width, height);
  const HWND requiredCalls = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), &kMainDialogTemplate.header, nullptr, RequiredCallsDialogProc, 0);
  const HWND callsOnly = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), &kMainDialogTemplate.header, nullptr, CallsOnlyDialogProc, 0);
  const HWND answerOnly = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), &kMainDialogTemplate.header, nullptr, AnswerOnlyDialogProc, 0);
  // The bare copy copies the same picture: one erase paints it into its source first.
  const HDC source = CreateCompatibleDC(screen);
  const HBITMAP sourceBitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ sourcePrevious = SelectObject(source, sourceBitmap);
  SendMessageA(mainWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(source), 0);
  const WPARAM targetParam = reinterpret_cast<WPARAM>(target);

  const std::function<void()> variants[kRepaintVariants] = {
      [&] { SendMessageA(mainWindow, WM_ERASEBKGND, targetParam, 0); },
      [&] { SendMessageA(requiredCalls, WM_ERASEBKGND, targetParam, 0); },
      [&] { HandleMainWindowEvent(mainWindow, WM_ERASEBKGND, targetParam, 0); },
      [&] {
        const HDC memory = CreateCompatibleDC(target);
        SelectObject(memory, elementPicture.bitmap);
        BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        DeleteDC(memory);
      },
      [&] {
        const HDC memory = CreateCompatibleDC(target);
        SelectObject(memory, requiredCallsPicture);
        BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        DeleteDC(memory);
        SetWindowLongPtrA(requiredCalls, DWLP_MSGRESULT, 1);
      },
      [&] { SendMessageA(callsOnly, WM_ERASEBKGND, targetParam, 0); },
      [&] { SetWindowLongPtrA(requiredCalls, DWLP_MSGRESULT, 1); },
      [&] {
        SetWindowLongPtrA(requiredCalls, DWLP_MSGRESULT, 0);
        SetWindowLongPtrA(requiredCalls, DWLP_MSGRESULT, 1);
      },
      [&] { SendMessageA(answerOnly, WM_ERASEBKGND, targetParam, 0); },
      [&] { BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY); },
      [&] { SendMessageA(mainWindow, WM_ERASEBKGND, targetParam, 0); },
  };
  const auto sample = [&](std::size_t which) {
    const double start = NowMs();
    for (int i = 0; i < kErasesPerSample; ++i) variants[which]();
    return (NowMs() - start) * 1000.0 / kErasesPerSample;
  };
  for (std::size_t which = 0; which < kRepaintVariants; ++which) sample(which);  // warm
  // Each round in an order shuffled anew (seeded, so every run the same), so that no variant
  // always follows the same one: rotating one order left each with a fixed neighbour, and
  // the A/A pair measured 1.4 % apart.
  Resampler shuffler(kSeed);
  std::size_t order[kRepaintVariants];
  for (std::size_t i = 0; i < kRepaintVariants; ++i) order[i] = i;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = kRepaintVariants - 1; i > 0; --i) {
      std::swap(order[i], order[shuffler.Below(i + 1)]);
    }
    for (const std::size_t which : order) result.repaint[which].push_back(sample(which));
  }
  result.width = width;
  result.height = height;
  result.resultOnEntry = MessageResultOnEntry(target);

  SelectObject(source, sourcePrevious);
  DeleteObject(sourceBitmap);
  DeleteDC(source);
  DestroyWindow(answerOnly);
  DestroyWindow(callsOnly);
  DestroyWindow(requiredCalls);
  DeleteObject(requiredCallsPicture);
  SelectObject(target, targetPrevious);
  DeleteObject(targetBitmap);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);
}

// Navigation steps through the real message path, three forward, three back, with the window
// shown so that every step repaints; private bytes and GDI objects read now and then.
void Soak(InProcessResult& result, int steps) {
  ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
  UpdateWindow(mainWindow);
  PumpMessages();
  result.gdiCounted = GdiCountWorks();
  const auto read = [&](int done) {
    result.soak.push_back({done, OwnPrivateBytes(), result.gdiCounted ? CountGdiObjects() : -1});
  };
  read(0);
  const HWND next = GetDlgItem(mainWindow, IDC_NEXT);
  const HWND back = GetDlgItem(mainWindow, IDC_BACK);
  const int span = kLastElement - kFirstElement;
  const int readEvery = steps / kSoakReadings;
  for (int step = 0; step < steps; ++step) {
    // The ends are reached, never clicked past.
    SendMessageA((step / span) % 2 == 0 ? next : back, BM_CLICK, 0, 0);
    PumpMessages();
    const int done = step + 1;
    if (done == kSoakWarmupSteps || done % readEvery == 0) read(done);
  }
}

}  // namespace

InProcessResult MeasureInProcess(const std::string& dir, int rounds, int soakSteps) {
  InProcessResult result;
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  SetCurrentDirectoryA(dir.c_str());
  InitTrainerState();
  BuildMainWindow(nullptr);
  AttachMainWindowHandler(HandleMainWindowEvent);
  MeasureRepaint(result, rounds);
  Soak(result, soakSteps);
  EndMainWindowRun(0);
  AttachMainWindowHandler(nullptr);
  DeleteObject(displayFont);
  SetCurrentDirectoryA(saved);  // so that the directory can go
  return result;
}

}  // namespace bench
