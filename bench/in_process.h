#pragma once
// In process: the program's own window built by its own code, for the repaint and the soak.

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

inline constexpr int kSoakWarmupSteps = 1000;
inline constexpr int kSoakReadings = 10;
inline constexpr int kErasesPerSample = 200;

enum RepaintVariant {
  kProgramErase,     // WM_ERASEBKGND sent to the main window: dialog manager, MainDialogProc
  kBaselineErase,    // the same sent to a dialog whose erase makes exactly the required calls
  kHandlerAlone,     // HandleMainWindowEvent called directly
  kFourCalls,        // the erase's GDI calls written out, on the program's picture
  kCallsAndResult,   // those and the message result, written out
  kCallsInDialog,    // WM_ERASEBKGND sent to a dialog that makes the four calls, no result
  kResultKept,       // SetWindowLongPtrA(DWLP_MSGRESULT) to the value it holds already
  kResultChanged,    // the same to 0 and back to 1
  kDialogRoundTrip,  // WM_ERASEBKGND sent to a dialog that only answers TRUE
  kBareBlit,         // one BitBlt of a picture of the client's size
  kProgramAgain,     // the first one again, as the A/A subject
  kRepaintVariants
};

struct InProcessResult {
  std::vector<double> repaint[kRepaintVariants];  // microseconds per erase, paired by sample
  int width = 0;
  int height = 0;
  LONG_PTR resultOnEntry = -1;  // the message result a second erase finds when it begins
  bool gdiCounted = false;
  struct Reading {
    int steps;
    long long privateBytes;
    int gdiObjects;
  };
  std::vector<Reading> soak;
};

// The program's main window built in this process, its repaint measured for `rounds` rounds
// and then soaked for `soakSteps` navigation steps, with the pictures of `dir`.
InProcessResult MeasureInProcess(const std::string& dir, int rounds, int soakSteps);

}  // namespace bench
