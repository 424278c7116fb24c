#pragma once
// Start-up: process creation until the whole client area shows its settled image.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/screen_image.h"

namespace bench {

struct StartupSubject {
  StartupSubject(const char* shownName, std::string file) : name(shownName), exe(std::move(file)) {}
  const char* name;
  std::string exe;
  RECT client{};
  Image settled;  // the client area once the program has drawn everything
  Image desktop;  // the same rectangle with no window on it
  std::vector<double> samples;  // one per round
};

// Every subject calibrated, then `rounds` runs of each; false when one shows no settled window.
bool MeasureStartup(const std::string& dir, std::vector<StartupSubject>& subjects, int rounds);

}  // namespace bench
