#pragma once
// Navigation: the click on the forward button until the whole client area shows the next
// element as it settles.

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/screen_image.h"
#include "bench/stats.h"
#include "tests/driver/driver.h"
#include "trainer/trainer_state.h"

namespace bench {

struct NavigationSubject {
  NavigationSubject(const char* shownName, std::string file)
      : name(shownName), exe(std::move(file)) {}
  const char* name;
  std::string exe;
  std::unique_ptr<driver::Program> program;
  HWND window = nullptr;
  HWND next = nullptr;
  HWND back = nullptr;
  std::unique_ptr<ScreenReader> reader;
  std::vector<Image> elements;  // the settled client area of element 1 .. 4
  std::vector<double> samples;  // three per round, the steps 1->2, 2->3, 3->4
  // The round's sample: its three steps together.
  std::vector<double> RoundSamples() const {
    return RoundSums(samples, kLastElement - kFirstElement);
  }
};

// Rounds in a block: the subjects run as the same processes for this many rounds, then all start
// anew. Two identical programs kept for a whole run measured apart by more than their interval
// (0.984 [0.973-0.993] in 400 rounds), in either direction from run to run, with no fixed start
// order or place to blame: what a process is given at its start lasts as long as it does, so
// the blocks draw it anew and it averages out.
inline constexpr int kNavigationBlockRounds = 50;

// The subjects side by side along the top of the screen, each stepped once a round in an order
// shuffled anew every round, for `rounds` rounds, in blocks of kNavigationBlockRounds, each
// block with the processes started anew in an order and at places shuffled anew; false when
// one does not show its elements. The screen must be wide enough for all of them.
bool MeasureNavigation(const std::string& dir, std::vector<NavigationSubject>& subjects, int rounds);

}  // namespace bench
