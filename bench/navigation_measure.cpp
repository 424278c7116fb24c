// Navigation: the click on the forward button until the whole client area shows the next
// element as it settles.

#include "bench/navigation_measure.h"

#include <cstdio>

#include "app/control_table.h"
#include "bench/bench_windows.h"
#include "tests/e2e/mouse_input.h"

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
  subject.elements.clear();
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

// The user's click: the window active and the pointer resting on the forward button before
// the clock starts, then the button pressed and released there, through the system's input
// as a hand's click comes, so that the step includes the program's handling of the mouse.
void NavigationRound(NavigationSubject& subject) {
  const POINT next = mouse_input::CentreOf(subject.next);
  SetForegroundWindow(subject.window);
  INPUT move = mouse_input::MoveTo(next);
  SendInput(1, &move, sizeof move);
  Settle(subject.window);
  for (int step = 0; step < kLastElement - kFirstElement; ++step) {
    const double start = NowMs();
    mouse_input::PressAt(next);
    subject.samples.push_back(WaitImage(*subject.reader, subject.elements[step + 1], start));
    Settle(subject.window);
  }
  for (int step = 0; step < kLastElement - kFirstElement; ++step) SendClick(subject.back);
  Settle(subject.window);
}

void StopNavigationSubject(NavigationSubject& subject) {
  if (subject.window) driver::CloseWindow(subject.window);
  if (subject.program) subject.program->WaitExit();
  subject.program.reset();
  subject.window = nullptr;
  subject.reader.reset();
}

// Starts the subjects, each in its slot of the screen's top, in the order given; false when
// one does not show its elements or the slots do not fit on the screen.
bool StartBlock(const std::string& dir, std::vector<NavigationSubject>& subjects,
                const std::vector<std::size_t>& startOrder, const std::vector<std::size_t>& slots) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  int slotWidth = 0;
  for (const std::size_t which : startOrder) {
    NavigationSubject& subject = subjects[which];
    if (!StartNavigationSubject(dir, subject, {static_cast<int>(slots[which]) * slotWidth, 0})) {
      return false;
    }
    if (slotWidth == 0) {
      // Every subject has the program's dialog template: the first one's frame sets the slots,
      // and the first slot is the left edge, where it already stands.
      const RECT frame = driver::ScreenRect(subject.window);
      slotWidth = frame.right - frame.left;
      if (slotWidth * static_cast<int>(subjects.size()) > width) {
        std::printf("navigation: %zu windows do not fit side by side on a screen %d wide\n",
                    subjects.size(), width);
        return false;
      }
      SetWindowPos(subject.window, nullptr, static_cast<int>(slots[which]) * slotWidth, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Settle(subject.window, 200);
      subject.reader = std::make_unique<ScreenReader>(driver::ClientScreenRect(subject.window));
    }
  }
  return true;
}

}  // namespace

bool MeasureNavigation(const std::string& dir, std::vector<NavigationSubject>& subjects, int rounds) {
  RoundOrder order(subjects.size());
  RoundOrder startOrder(subjects.size(), kSeed + 1);
  RoundOrder places(subjects.size(), kSeed + 2);
  bool ready = true;
  for (int round = 0; ready && round < rounds;) {
    // A block: every subject started anew, in an order and at places shuffled anew.
    ready = StartBlock(dir, subjects, startOrder.Next(), places.Next());
    for (int inBlock = 0; ready && inBlock < kNavigationBlockRounds && round < rounds;
         ++inBlock, ++round) {
      for (const std::size_t which : order.Next()) NavigationRound(subjects[which]);
    }
    for (NavigationSubject& subject : subjects) StopNavigationSubject(subject);
  }
  return ready;
}

}  // namespace bench
