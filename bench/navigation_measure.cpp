// Navigation: the click on the forward button until the whole client area shows the next
// element as it settles.

#include "bench/navigation_measure.h"

#include <cstdio>

#include "app/control_table.h"
#include "bench/bench_windows.h"

namespace bench {
namespace {

bool StartNavigationSubject(const std::string& dir, NavigationSubject& subject, POINT place) {
  subject.program = std::make_unique<driver::Program>(dir, subject.exe);
  subject.window = subject.program->WaitMainWindow();
  if (!subject.window) return false;
  // Side by side, so that each one's pixels are its own.
  SetWindowPos(subject.window, nullptr, place.x, place.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  subject.next = GetDlgItem(subject.window, IDC_NEXT);
  subject.back = GetDlgItem(subject.window, IDC_BACK);
  // A click that lands while the new window is still being activated can be lost.
  SetForegroundWindow(subject.window);
  Sleep(500);
  Settle(subject.window);
  subject.reader = std::make_unique<ScreenReader>(driver::ClientScreenRect(subject.window));
  subject.elements.push_back(subject.reader->Read());
  for (int step = 0; step < kLastElement - kFirstElement; ++step) {
    SendClick(subject.next);
    Settle(subject.window, 200);
    subject.elements.push_back(subject.reader->Read());
    if (subject.elements[step] == subject.elements[step + 1]) {
      std::printf("navigation: %s shows element %d as %d\n", subject.name, step + 2, step + 1);
      return false;
    }
  }
  for (int step = 0; step < kLastElement - kFirstElement; ++step) SendClick(subject.back);
  Settle(subject.window, 200);
  return true;
}

void NavigationRound(NavigationSubject& subject) {
  for (int step = 0; step < kLastElement - kFirstElement; ++step) {
    const double start = NowMs();
    PostMessageA(subject.next, BM_CLICK, 0, 0);
    subject.samples.push_back(WaitImage(*subject.reader, subject.elements[step + 1], start));
    Settle(subject.window);
  }
  for (int step = 0; step < kLastElement - kFirstElement; ++step) SendClick(subject.back);
  Settle(subject.window);
}

void StopNavigationSubject(NavigationSubject& subject) {
  if (subject.window) driver::CloseWindow(subject.window);
  if (subject.program) subject.program->WaitExit();
}

}  // namespace

bool MeasureNavigation(const std::string& dir, std::vector<NavigationSubject>& subjects, int rounds) {
  bool ready = true;
  // Side by side from the left, so that each one's pixels are its own.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  int left = 0;
  for (NavigationSubject& subject : subjects) {
    ready = ready && StartNavigationSubject(dir, subject, {left, 0});
    if (!ready) break;
    const RECT frame = driver::ScreenRect(subject.window);
    left += frame.right - frame.left;
    if (left > width) {
      std::printf("navigation: %zu windows do not fit side by side on a screen %d wide\n",
                  subjects.size(), width);
      ready = false;
    }
  }
  RoundOrder order(subjects.size());
  for (int round = 0; ready && round < rounds; ++round) {
    for (const std::size_t which : order.Next()) NavigationRound(subjects[which]);
  }
  for (NavigationSubject& subject : subjects) StopNavigationSubject(subject);
  return ready;
}

}  // namespace bench
