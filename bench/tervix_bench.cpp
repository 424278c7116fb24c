// The benchmark of tervix.exe against the least any program of its kind must do. Runs under
// Wine in the project's desktop and prints Markdown tables. Start-up and the navigation step
// are taken across processes, from process creation (or the driver's click) until the whole
// client area on the screen equals the image it settles to; the repaint in process, on the
// program's own window, against a dialog that makes exactly the calls every erase needs; the
// soak in process too, where the GDI objects can be counted; size and imports from the file.
//
//   tervix_bench [--rounds N] [--soak-steps N] [--scale] [--navigation]
//   (--navigation: that measure alone, a short check of its A/A)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_windows.h"
#include "bench/help_load.h"
#include "bench/imports.h"
#include "bench/in_process.h"
#include "bench/navigation_measure.h"
#include "bench/scaled_pictures.h"
#include "bench/startup_measure.h"
#include "bench/stats.h"
#include "tests/driver/driver.h"

namespace {

using bench::Estimate;
using bench::Imports;
using bench::InProcessResult;
using bench::kErasesPerSample;
using bench::kSoakWarmupSteps;
using bench::NavigationSubject;
using bench::PictureSize;
using bench::StartupSubject;
using bench::Directory;
using bench::HelpLoadRun;
using bench::IsSystemDll;
using bench::MeasureInProcess;
using bench::MeasureNavigation;
using bench::MeasureStartup;
using bench::ReadImports;
using bench::WriteScaledPictures;

constexpr char kStartupBaselineExe[] = BENCH_STARTUP_BASELINE_EXE;
constexpr char kPlatformBaselineExe[] = BENCH_PLATFORM_BASELINE_EXE;
constexpr char kPictureBaselineExe[] = BENCH_PICTURE_BASELINE_EXE;
constexpr char kControlsBaselineExe[] = BENCH_CONTROLS_BASELINE_EXE;
constexpr char kRequiredBaselineExe[] = BENCH_REQUIRED_BASELINE_EXE;
constexpr char kNavigationBaselineExe[] = BENCH_NAVIGATION_BASELINE_EXE;
constexpr char kCopyName[] = "tervix_copy_";  // the A/A subject, beside the original

// Enough for the A/A interval to come within a goal of 1.02 on a quiet machine: 60 rounds
// left it at +-0.05, 900 at +-0.006.
constexpr int kDefaultRounds = 300;
constexpr int kDefaultSoakSteps = 100000;

// Against the floors: what the program must do and nothing more.
constexpr double kStartupGoal = 1.02;     // the required-work baseline
constexpr double kNavigationGoal = 1.03;  // the navigation baseline
constexpr double kRepaintGoal = 1.02;     // the required calls
constexpr long kSizeGoalBytes = 24 * 1024;
constexpr long long kFlatBytes = 64 * 1024;  // growth still called flat: a few pages

// The shipped pictures, the size of a full-HD screen, and one far beyond any screen.
constexpr PictureSize kScaleSizes[] = {{420, 395}, {1920, 1080}, {4000, 4000}};

struct Options {
  int rounds = kDefaultRounds;
  int soakSteps = kDefaultSoakSteps;
  bool scale = false;
  bool navigationOnly = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--scale") {
      options.scale = true;
    } else if (option == "--navigation") {
      options.navigationOnly = true;
    } else if (option == "--rounds" && hasValue) {
      options.rounds = std::atoi(argv[++i]);
    } else if (option == "--soak-steps" && hasValue) {
      options.soakSteps = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown option %s\nusage: tools/bench [--arch win64|win32] [--rounds N] [--soak-steps N] [--scale] [--navigation]\n",
                   option.c_str());
      return false;
    }
  }
  if (options.rounds < 1 || options.soakSteps < kSoakWarmupSteps * 2) {
    std::fprintf(stderr, "--rounds must be at least 1 and --soak-steps at least %d\n",
                 kSoakWarmupSteps * 2);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The tables, in Markdown.

void PrintHeader() {
  std::printf("| measure | tervix.exe | baseline | ratio | 95 %% interval | quartiles | goal | "
              "result | rounds |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
}

std::string Figure(double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, value >= 100 ? "%.1f %s" : "%.2f %s", value, unit);
  return text;
}

std::string Range(double low, double high) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f-%.3f", low, high);
  return text;
}

std::string RatioText(const Estimate& ratio) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3f [%s]", ratio.median, Range(ratio.low, ratio.high).c_str());
  return text;
}

// The medians of both, the median paired ratio with its interval and quartiles and, with a
// goal, the verdict its A/A (`identical`) allows.
Estimate PrintRatioRow(const char* what, const std::vector<double>& subject,
                       const std::vector<double>& baseline, const char* unit, double goal = 0,
                       const Estimate& identical = Estimate{}) {
  const Estimate ratio = bench::PairedEstimate(subject, baseline);
  char goalText[32] = "";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
  std::printf("| %s | %s | %s | %.3f | %s | %s | %s | %s | %zu |\n", what,
              Figure(bench::Quartiles(subject).median, unit).c_str(),
              Figure(bench::Quartiles(baseline).median, unit).c_str(), ratio.median,
              Range(ratio.low, ratio.high).c_str(),
              Range(ratio.spread.lower, ratio.spread.upper).c_str(), goalText,
              goal > 0 ? bench::JudgedVerdict(ratio, goal, identical) : "", ratio.count);
  return ratio;
}

void PrintSoakRows(const InProcessResult& result) {
  const auto warm = std::find_if(result.soak.begin(), result.soak.end(), [](const auto& reading) {
    return reading.steps == kSoakWarmupSteps;
  });
  if (result.soak.empty() || warm == result.soak.end()) return;
  const auto& first = result.soak.front();
  const auto& last = result.soak.back();
  const long long growth = last.privateBytes - warm->privateBytes;
  long long highest = 0;
  int gdiLow = warm->gdiObjects;
  int gdiHigh = warm->gdiObjects;
  for (auto it = warm; it != result.soak.end(); ++it) {
    highest = std::max(highest, it->privateBytes - warm->privateBytes);
    gdiLow = std::min(gdiLow, it->gdiObjects);
    gdiHigh = std::max(gdiHigh, it->gdiObjects);
  }
  std::printf("| private bytes, %d steps | %+lld B from step %d to %d (at most %+lld B between); "
              "%+lld B over the first %d | | | | | <= %+lld B | %s | |\n",
              last.steps, growth, kSoakWarmupSteps, last.steps, highest,
              warm->privateBytes - first.privateBytes, kSoakWarmupSteps, kFlatBytes,
              first.privateBytes > 0 && highest <= kFlatBytes ? "met" : "MISSED");
  if (!result.gdiCounted) {
    std::printf("| GDI objects, %d steps | not counted: the handle probe did not check out | | | "
                "| | flat | NOT MEASURED | |\n", last.steps);
    return;
  }
  std::printf("| GDI objects, %d steps | %d at start-up, %d to %d from step %d to %d | | | | | flat | %s | |\n",
              last.steps, first.gdiObjects, gdiLow, gdiHigh, kSoakWarmupSteps, last.steps,
              gdiLow == gdiHigh ? "met" : "MISSED");
}

// The navigation: tervix.exe, its copy and the baseline, stepped side by side.
enum { kNavigationProgram, kNavigationCopy, kNavigationBaseline };

bool RunNavigation(const std::string& dir, const std::string& copy, int rounds,
                   std::vector<NavigationSubject>& navigation) {
  std::printf("navigation, %d rounds...\n", rounds);
  navigation.emplace_back("tervix.exe", driver::kTervixExe);
  navigation.emplace_back("its copy", copy);
  navigation.emplace_back("navigation baseline", kNavigationBaselineExe);
  return MeasureNavigation(dir, navigation, rounds);
}

void PrintNavigationRows(bool measured, const std::vector<NavigationSubject>& navigation) {
  if (measured) {
    const std::vector<double> programSteps = navigation[kNavigationProgram].RoundSamples();
    const Estimate identical =
        bench::PairedEstimate(navigation[kNavigationCopy].RoundSamples(), programSteps);
    PrintRatioRow("navigation, three steps a round", programSteps,
                  navigation[kNavigationBaseline].RoundSamples(), "ms", kNavigationGoal, identical);
    PrintRatioRow("- A/A: its identical copy against tervix.exe",
                  navigation[kNavigationCopy].RoundSamples(), programSteps, "ms");
  } else {
    std::printf("| navigation | not measured | | | | | <= %.2f | NOT MEASURED | |\n",
                kNavigationGoal);
  }
}

// ---------------------------------------------------------------------------------------------
// The scale runs: the start-up and the step against their baselines with larger pictures.

void MeasureScale(const Options& options) {
  std::printf("\n| pictures | start-up: tervix.exe | required-work baseline | ratio [95 %% interval] | "
              "step: tervix.exe | navigation baseline | ratio [95 %% interval] |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const PictureSize size : kScaleSizes) {
    driver::TempDir dir;
    if (size.width == 420 && size.height == 395) {
      dir.CopyAllPictures();
    } else if (!WriteScaledPictures(dir, size)) {
      std::printf("| %d x %d | the pictures could not be written | | | | | |\n", size.width,
                  size.height);
      continue;
    }
    std::vector<StartupSubject> startup{{"tervix.exe", driver::kTervixExe},
                                        {"required-work baseline", kRequiredBaselineExe}};
    const bool startupMeasured = MeasureStartup(dir.path(), startup, options.rounds);
    std::vector<NavigationSubject> navigation;
    navigation.emplace_back("tervix.exe", driver::kTervixExe);
    navigation.emplace_back("navigation baseline", kNavigationBaselineExe);
    const bool navigationMeasured = MeasureNavigation(dir.path(), navigation, options.rounds);
    const NavigationSubject& program = navigation[0];
    const NavigationSubject& baseline = navigation[1];
    const auto median = [](const std::vector<double>& samples) {
      return bench::Quartiles(samples).median;
    };
    const Estimate startupRatio = bench::PairedEstimate(startup[0].samples, startup[1].samples);
    const Estimate stepRatio =
        bench::PairedEstimate(program.RoundSamples(), baseline.RoundSamples());
    std::printf("| %d x %d | %s | %s | %s | %s | %s | %s |\n", size.width, size.height,
                startupMeasured ? Figure(median(startup[0].samples), "ms").c_str() : "-",
                startupMeasured ? Figure(median(startup[1].samples), "ms").c_str() : "-",
                startupMeasured ? RatioText(startupRatio).c_str() : "not measured",
                navigationMeasured ? Figure(median(program.RoundSamples()), "ms").c_str() : "-",
                navigationMeasured ? Figure(median(baseline.RoundSamples()), "ms").c_str() : "-",
                navigationMeasured ? RatioText(stepRatio).c_str() : "not measured");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  driver::TempDir dir;
  dir.CopyAllPictures();
  // The A/A subject: the very same file under another name, a second program to Wine.
  // Named for this run, so that runs side by side on other cores each step their own.
  const std::string copy = Directory(driver::kTervixExe) + kCopyName +
                           std::to_string(GetCurrentProcessId()) + ".exe";
  if (!CopyFileA(driver::kTervixExe, copy.c_str(), FALSE)) {
    std::printf("cannot copy %s to %s\n", driver::kTervixExe, copy.c_str());
    return 1;
  }

  if (options.navigationOnly) {
    std::vector<NavigationSubject> navigation;
    const bool measured = RunNavigation(dir.path(), copy, options.rounds, navigation);
    DeleteFileA(copy.c_str());
    std::printf("\n");
    PrintHeader();
    PrintNavigationRows(measured, navigation);
    return measured ? 0 : 1;
  }
  std::printf("start-up, %d rounds...\n", options.rounds);
  enum { kTervix, kCopy, kBare, kPlatform, kPicture, kControls, kRequired };
  std::vector<StartupSubject> startup{{"tervix.exe", driver::kTervixExe},
                                      {"its copy", copy},
                                      {"bare baseline", kStartupBaselineExe},
                                      {"platform baseline", kPlatformBaselineExe},
                                      {"picture baseline", kPictureBaselineExe},
                                      {"controls baseline", kControlsBaselineExe},
                                      {"required-work baseline", kRequiredBaselineExe}};
  const bool startupMeasured = MeasureStartup(dir.path(), startup, options.rounds);

  std::vector<NavigationSubject> navigation;
  const bool navigationMeasured = RunNavigation(dir.path(), copy, options.rounds, navigation);
  DeleteFileA(copy.c_str());

  std::printf("help program, %d rounds...\n", options.rounds);
  std::vector<double> helpFull, helpData;
  bench::RoundOrder helpOrder(2);
  for (int round = 0; round < options.rounds; ++round) {
    for (const std::size_t which : helpOrder.Next()) {
      (which == 0 ? helpFull : helpData).push_back(HelpLoadRun(which == 0));
    }
  }

  std::printf("repaint, %d rounds of %d erases; soak, %d steps...\n", options.rounds,
              kErasesPerSample, options.soakSteps);
  const InProcessResult inProcess = MeasureInProcess(dir.path(), options.rounds, options.soakSteps);

  const long tervixSize = static_cast<long>(driver::ReadFileBytes(driver::kTervixExe).size());
  const Imports imports = ReadImports(driver::kTervixExe);
  bool allSystem = imports.readable && !imports.dlls.empty();
  std::string importList;
  for (const std::string& dll : imports.dlls) {
    const bool system = IsSystemDll(dll);
    allSystem = allSystem && system;
    importList += (importList.empty() ? "" : ", ") + dll + (system ? "" : " (NOT a system DLL)");
  }

  std::printf("\n");
  PrintHeader();
  if (startupMeasured) {
    const Estimate identical = bench::PairedEstimate(startup[kCopy].samples, startup[kTervix].samples);
    PrintRatioRow("start-up, against the required-work baseline", startup[kTervix].samples,
                  startup[kRequired].samples, "ms", kStartupGoal, identical);
    PrintRatioRow("- A/A: its identical copy against tervix.exe", startup[kCopy].samples,
                  startup[kTervix].samples, "ms");
    PrintRatioRow("- tervix.exe against the controls baseline", startup[kTervix].samples,
                  startup[kControls].samples, "ms");
    PrintRatioRow("- tervix.exe against the picture baseline", startup[kTervix].samples,
                  startup[kPicture].samples, "ms");
    PrintRatioRow("- tervix.exe against the bare baseline", startup[kTervix].samples,
                  startup[kBare].samples, "ms");
    PrintRatioRow("- platform baseline against the bare one", startup[kPlatform].samples,
                  startup[kBare].samples, "ms");
    PrintRatioRow("- picture baseline against the bare one", startup[kPicture].samples,
                  startup[kBare].samples, "ms");
    PrintRatioRow("- controls baseline against the picture one", startup[kControls].samples,
                  startup[kPicture].samples, "ms");
    PrintRatioRow("- required-work baseline against the controls one", startup[kRequired].samples,
                  startup[kControls].samples, "ms");
  } else {
    std::printf("| start-up | not measured | | | | | <= %.2f | NOT MEASURED | |\n", kStartupGoal);
  }
  if (bench::Quartiles(helpFull).count == 0 && bench::Quartiles(helpData).count > 0) {
    std::printf("| - help program as a data file (as a full library it cannot be mapped in this "
                "build) | %s | | | | | | | %zu |\n",
                Figure(bench::Quartiles(helpData).median, "ms").c_str(), bench::Quartiles(helpData).count);
  } else {
    PrintRatioRow("- help program as a full library against as a data file", helpFull, helpData,
                  "ms");
  }
  PrintNavigationRows(navigationMeasured, navigation);
  const auto& repaint = inProcess.repaint;
  const Estimate repaintIdentical =
      bench::PairedEstimate(repaint[bench::kProgramAgain], repaint[bench::kProgramErase]);
  PrintRatioRow("repaint, against the required calls", repaint[bench::kProgramErase],
                repaint[bench::kBaselineErase], "us", kRepaintGoal, repaintIdentical);
  PrintRatioRow("- A/A: the same erase again against it", repaint[bench::kProgramAgain],
                repaint[bench::kProgramErase], "us");
  PrintRatioRow("- the handler called directly", repaint[bench::kHandlerAlone], repaint[bench::kBaselineErase],
                "us");
  PrintRatioRow("- its four GDI calls written out", repaint[bench::kFourCalls], repaint[bench::kBaselineErase],
                "us");
  PrintRatioRow("- the required calls written out, no message", repaint[bench::kCallsAndResult],
                repaint[bench::kBaselineErase], "us");
  PrintRatioRow("- a dialog that makes the four calls, no result", repaint[bench::kCallsInDialog],
                repaint[bench::kBaselineErase], "us");
  PrintRatioRow("- the message result set to the value it holds", repaint[bench::kResultKept],
                repaint[bench::kBaselineErase], "us");
  PrintRatioRow("- the message result changed to 0 and back to 1", repaint[bench::kResultChanged],
                repaint[bench::kBaselineErase], "us");
  PrintRatioRow("- a dialog that only answers the erase", repaint[bench::kDialogRoundTrip],
                repaint[bench::kBaselineErase], "us");
  PrintRatioRow("- tervix.exe against a bare BitBlt", repaint[bench::kProgramErase], repaint[bench::kBareBlit],
                "us");
  std::printf("| size | %ld B | | | | | <= %ld B | %s | |\n", tervixSize, kSizeGoalBytes,
              tervixSize > 0 && tervixSize <= kSizeGoalBytes ? "met" : "MISSED");
  std::printf("| imports | %s | | | | | system DLLs only | %s | |\n", importList.c_str(),
              allSystem ? "met" : "MISSED");
  PrintSoakRows(inProcess);

  std::printf("\nstart-up: process creation until the whole client area equals the image it"
              " settles to, learned from one run of each program;\n  platform baseline: the bare"
              " one plus tervix.exe's imports, CoInitialize and InitCommonControlsEx; picture"
              " baseline: plus 1.bmp loaded and erased;\n  controls baseline: plus the nine controls of the control table in the dialog font;\n"
              "  required-work baseline: plus the program's two icons and its link label (the class, its hand cursor, the control).\n");
  std::printf("navigation: the pointer's click on IDC_NEXT (SendInput, the window active and the"
              " pointer on the button first) until the whole client\n  area equals the next"
              " element's settled image, steps 1->2, 2->3, 3->4, the three together one sample of"
              " the round;\n  tervix.exe, its copy and the baseline side by side, started anew"
              " every %d rounds in an order and at places shuffled anew.\n",
              bench::kNavigationBlockRounds);
  std::printf("repaint: per WM_ERASEBKGND on a memory DC, %d x %d client, %d erases a sample;"
              " the required calls: CreateCompatibleDC, SelectObject\n  of the picture, BitBlt,"
              " DeleteDC and SetWindowLongPtrA(DWLP_MSGRESULT), in a dialog of the same"
              " template.\n",
              inProcess.width, inProcess.height, kErasesPerSample);
  std::printf("  message result: an erase that follows one which set it to 1 finds %ld when it"
              " begins.\n", static_cast<long>(inProcess.resultOnEntry));
  std::printf("soak: in process, the program's own code; private bytes:");
  for (const auto& reading : inProcess.soak) std::printf(" %d:%lld", reading.steps, reading.privateBytes);
  std::printf("\n  GDI objects (every GDI handle index whose GetObjectType is not 0):");
  for (const auto& reading : inProcess.soak) std::printf(" %d:%d", reading.steps, reading.gdiObjects);
  std::printf("\nrounds: every subject once a round, in an order shuffled anew each round (seed %llu).\n"
              "ratios: the median of the ratios paired within a round; its 95 %% interval"
              " from %d bootstrap resamples of the rounds (seed %llu);\n  the quartiles of the"
              " ratios as their spread. A goal is met when the interval's upper end is within"
              " it, missed when its\n  lower end is beyond it, undecided otherwise; no verdict"
              " (too few rounds to judge) when the goal's A/A interval does not hold 1\n  or reaches"
              " from 1 as far as the goal.\n",
              static_cast<unsigned long long>(bench::kSeed),
              bench::kResamples, static_cast<unsigned long long>(bench::kSeed));

  if (options.scale) {
    std::printf("\nscale, %d rounds a size...\n", options.rounds);
    MeasureScale(options);
  }
  return 0;
}