// Start-up: process creation until the whole client area shows its settled image.

#include "bench/startup_measure.h"

#include <cstdio>
#include <memory>

#include "bench/bench_windows.h"
#include "bench/stats.h"
#include "tests/driver/driver.h"

namespace bench {
namespace {

// One run of the program, left to settle: where its client area lies and what it shows, and
// what the same rectangle shows once the program is gone.
bool CalibrateStartup(const std::string& dir, StartupSubject& subject) {
  {
    driver::Program program(dir, subject.exe);
    const HWND window = program.WaitMainWindow();
    if (!window) return false;
    Sleep(500);
    Settle(window);
    subject.client = driver::ClientScreenRect(window);
    subject.settled = ScreenReader(subject.client).Read();
    driver::CloseWindow(window);
    program.WaitExit();
  }
  Sleep(500);
  subject.desktop = ScreenReader(subject.client).Read();
  return subject.settled != subject.desktop;
}

double StartupRun(const std::string& dir, const StartupSubject& subject, ScreenReader& reader) {
  const double start = NowMs();
  driver::Program program(dir, subject.exe);
  const double elapsed = WaitImage(reader, subject.settled, start);
  HWND window = nullptr;
  while (!window && NowMs() - start < kEndpointTimeoutMs + kCleanScreenTimeoutMs) {
    window = FindVisibleDialog(program.pid());
    if (!window) Sleep(1);
  }
  if (window) {
    driver::CloseWindow(window);
    program.WaitExit();
  }
  // The next run starts from the bare desktop again.
  WaitImage(reader, subject.desktop, NowMs());
  return elapsed;
}

}  // namespace

bool MeasureStartup(const std::string& dir, std::vector<StartupSubject>& subjects, int rounds) {
  for (StartupSubject& subject : subjects) {
    if (!CalibrateStartup(dir, subject)) {
      std::printf("start-up: %s shows no settled window\n", subject.name);
      return false;
    }
  }
  std::vector<std::unique_ptr<ScreenReader>> readers;
  for (const StartupSubject& subject : subjects) {
    readers.push_back(std::make_unique<ScreenReader>(subject.client));
  }
  // Each round in an order shuffled anew (seeded, so every run the same): forwards and
  // backwards in turn ran the last subject twice in a row at every other round boundary, and
  // the first never, which set an identical copy apart from its original.
  RoundOrder order(subjects.size());
  for (int round = 0; round < rounds; ++round) {
    for (const std::size_t which : order.Next()) {
      subjects[which].samples.push_back(StartupRun(dir, subjects[which], *readers[which]));
    }
  }
  return true;
}

}  // namespace bench
