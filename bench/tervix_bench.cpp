// The benchmark of tervix.exe against the least any program of its kind must do. Runs under
// Wine in the project's desktop and prints Markdown tables. Start-up and the navigation step
// are taken across processes, from process creation (or the driver's click) until the whole
// client area on the screen equals the image it settles to; the repaint in process, on the
// program's own window, against a dialog that makes exactly the calls every erase needs; the
// soak in process too, where the GDI objects can be counted; size and imports from the file.
//
//   tervix_bench [--rounds N] [--soak-steps N] [--scale]

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/control_table.h"
#include "app/main_window.h"
#include "bench/baseline_window.h"
#include "bench/gdi_objects.h"
#include "bench/screen_image.h"
#include "bench/stats.h"
#include "tests/driver/driver.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace {

using bench::Image;
using bench::kNoSample;
using bench::ScreenReader;
using bench::Estimate;

constexpr char kStartupBaselineExe[] = BENCH_STARTUP_BASELINE_EXE;
constexpr char kPlatformBaselineExe[] = BENCH_PLATFORM_BASELINE_EXE;
constexpr char kPictureBaselineExe[] = BENCH_PICTURE_BASELINE_EXE;
constexpr char kControlsBaselineExe[] = BENCH_CONTROLS_BASELINE_EXE;
constexpr char kNavigationBaselineExe[] = BENCH_NAVIGATION_BASELINE_EXE;
constexpr char kHelpLoadProbeExe[] = BENCH_HELP_LOAD_PROBE_EXE;
constexpr char kCopyName[] = "tervix_copy.exe";  // the A/A subject, beside the original

// Enough for the A/A interval to come within a goal of 1.03 on a shared machine: 60 rounds
// left it at +-0.05.
constexpr int kDefaultRounds = 300;
constexpr int kDefaultSoakSteps = 100000;
constexpr int kSoakWarmupSteps = 1000;
constexpr int kSoakReadings = 10;
constexpr int kErasesPerSample = 200;

// Against the floors: what the program must do and nothing more.
constexpr double kStartupGoal = 1.03;     // the controls baseline
constexpr double kNavigationGoal = 1.03;  // the navigation baseline
constexpr double kRepaintGoal = 1.02;     // the required calls
constexpr long kSizeGoalBytes = 24 * 1024;
constexpr long long kFlatBytes = 64 * 1024;  // growth still called flat: a few pages

constexpr DWORD kEndpointTimeoutMs = 5000;
constexpr DWORD kCleanScreenTimeoutMs = 3000;

struct PictureSize {
  int width;
  int height;
};
// The shipped pictures, the size of a full-HD screen, and one far beyond any screen.
constexpr PictureSize kScaleSizes[] = {{420, 395}, {1920, 1080}, {4000, 4000}};

struct Options {
  int rounds = kDefaultRounds;
  int soakSteps = kDefaultSoakSteps;
  bool scale = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--scale") {
      options.scale = true;
    } else if (option == "--rounds" && hasValue) {
      options.rounds = std::atoi(argv[++i]);
    } else if (option == "--soak-steps" && hasValue) {
      options.soakSteps = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown option %s\nusage: tools/bench [--rounds N] [--soak-steps N] [--scale]\n",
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

double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

// ---------------------------------------------------------------------------------------------
// Programs and their windows.

struct DialogSearch {
  DWORD pid;
  HWND found;
};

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

HWND FindVisibleDialog(DWORD pid) {
  DialogSearch search{pid, nullptr};
  EnumWindows(MatchVisibleDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void SendClick(HWND button) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

// Lets the program go idle, so that what it drew has reached the screen.
void Settle(HWND window, DWORD ms = 40) {
  driver::Sync(window);
  Sleep(ms);
  driver::Sync(window);
}

// Polls the rectangle until it shows the image; the milliseconds since `start`, or kNoSample.
double WaitImage(ScreenReader& reader, const Image& image, double start) {
  while (NowMs() - start < kEndpointTimeoutMs) {
    if (reader.Shows(image)) return NowMs() - start;
    Sleep(0);
  }
  return kNoSample;
}

std::string Directory(const std::string& path) {
  return path.substr(0, path.find_last_of("/\\") + 1);
}

// ---------------------------------------------------------------------------------------------
// Start-up: process creation until the whole client area shows its settled image.

struct StartupSubject {
  StartupSubject(const char* shownName, std::string file) : name(shownName), exe(std::move(file)) {}
  const char* name;
  std::string exe;
  RECT client{};
  Image settled;  // the client area once the program has drawn everything
  Image desktop;  // the same rectangle with no window on it
  std::vector<double> samples;  // one per round
};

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
  const std::size_t count = subjects.size();
  for (int round = 0; round < rounds; ++round) {
    // Forwards, then backwards, so that no subject always follows the same one.
    for (std::size_t turn = 0; turn < count; ++turn) {
      const std::size_t which = round % 2 == 0 ? turn : count - 1 - turn;
      subjects[which].samples.push_back(StartupRun(dir, subjects[which], *readers[which]));
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Navigation: the click on the forward button until the whole client area shows the next
// element as it settles.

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
    return bench::RoundSums(samples, kLastElement - kFirstElement);
  }
};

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

bool MeasureNavigation(const std::string& dir, NavigationSubject& program,
                       NavigationSubject& baseline, int rounds) {
  bool ready = StartNavigationSubject(dir, program, {0, 0});
  if (ready) {
    // The baseline in the opposite corner of the screen.
    const RECT frame = driver::ScreenRect(program.window);
    ready = StartNavigationSubject(dir, baseline,
                                   {GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left),
                                    GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)});
  }
  for (int round = 0; ready && round < rounds; ++round) {
    NavigationRound(round % 2 == 0 ? program : baseline);
    NavigationRound(round % 2 == 0 ? baseline : program);
  }
  StopNavigationSubject(program);
  StopNavigationSubject(baseline);
  return ready;
}

// ---------------------------------------------------------------------------------------------
// The help program's cursor: what mapping the help program costs a fresh process, as a full
// library and as a data file, taken by the probe program itself.

double HelpLoadRun(bool full) {
  std::string commandLine = std::string("\"") + kHelpLoadProbeExe + "\" " + (full ? "full" : "data");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(kHelpLoadProbeExe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    return kNoSample;
  }
  CloseHandle(info.hThread);
  DWORD code = 0;
  if (WaitForSingleObject(info.hProcess, 15000) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  // The probe adds 1, so that 0 says it could not load the help program.
  return code == 0 || code == STILL_ACTIVE ? kNoSample : (code - 1) / 1000.0;
}

// ---------------------------------------------------------------------------------------------
// In process: the program's own window built by its own code, for the repaint and the soak.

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
  bench::Resampler shuffler(bench::kSeed);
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
  result.gdiCounted = bench::GdiCountWorks();
  const auto read = [&](int done) {
    result.soak.push_back({done, OwnPrivateBytes(), result.gdiCounted ? bench::CountGdiObjects() : -1});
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

InProcessResult MeasureInProcess(const std::string& dir, const Options& options) {
  InProcessResult result;
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  SetCurrentDirectoryA(dir.c_str());
  InitTrainerState();
  BuildMainWindow(nullptr);
  AttachMainWindowHandler(HandleMainWindowEvent);
  MeasureRepaint(result, options.rounds);
  Soak(result, options.soakSteps);
  EndMainWindowRun(0);
  AttachMainWindowHandler(nullptr);
  DeleteObject(displayFont);
  SetCurrentDirectoryA(saved);  // so that the directory can go
  return result;
}

// ---------------------------------------------------------------------------------------------
// Size and imports, read from the executable's file.

struct Imports {
  std::vector<std::string> dlls;
  bool readable = false;
};

Imports ReadImports(const std::string& path) {
  Imports imports;
  const std::vector<char> file = driver::ReadFileBytes(path);
  const auto u16 = [&](std::size_t at) -> DWORD {
    return at + 2 <= file.size() ? *reinterpret_cast<const WORD*>(&file[at]) : 0;
  };
  const auto u32 = [&](std::size_t at) -> DWORD {
    return at + 4 <= file.size() ? *reinterpret_cast<const DWORD*>(&file[at]) : 0;
  };
  const DWORD pe = u32(0x3C);
  if (u32(pe) != IMAGE_NT_SIGNATURE) return imports;
  const DWORD sections = u16(pe + 6);
  const DWORD optionalSize = u16(pe + 20);
  const std::size_t optional = pe + 24;
  const std::size_t sectionTable = optional + optionalSize;
  const auto fileOffset = [&](DWORD rva) -> std::size_t {
    for (DWORD i = 0; i < sections; ++i) {
      const std::size_t header = sectionTable + i * 40;
      const DWORD virtualAddress = u32(header + 12);
      const DWORD rawSize = u32(header + 16);
      const DWORD virtualSize = std::max(u32(header + 8), rawSize);
      if (rva >= virtualAddress && rva < virtualAddress + virtualSize) {
        return u32(header + 20) + (rva - virtualAddress);
      }
    }
    return file.size();
  };
  // PE32: the data directories start 96 bytes in; the import table is the second one, the
  // delay-load table the fourteenth.
  for (const int directory : {IMAGE_DIRECTORY_ENTRY_IMPORT, IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT}) {
    const DWORD tableRva = u32(optional + 96 + directory * 8);
    if (!tableRva) continue;
    const std::size_t descriptorSize = directory == IMAGE_DIRECTORY_ENTRY_IMPORT ? 20 : 32;
    const std::size_t nameField = directory == IMAGE_DIRECTORY_ENTRY_IMPORT ? 12 : 4;
    for (std::size_t at = fileOffset(tableRva); at + descriptorSize <= file.size();
         at += descriptorSize) {
      const DWORD nameRva = u32(at + nameField);
      if (!nameRva) break;
      const std::size_t name = fileOffset(nameRva);
      std::string dll;
      for (std::size_t i = name; i < file.size() && file[i]; ++i) dll += file[i];
      imports.dlls.push_back(dll);
    }
  }
  imports.readable = true;
  return imports;
}

// A DLL of the system: it lives in the system directory, not beside the program.
bool IsSystemDll(const std::string& name) {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string path = std::string(system) + "\\" + name;
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// ---------------------------------------------------------------------------------------------
// Pictures of other sizes for the scale runs, scaled from the shipped ones by the system.

bool WriteScaledPictures(const driver::TempDir& dir, PictureSize size) {
  for (int element = kFirstElement; element <= kLastElement; ++element) {
    const auto scaled = static_cast<HBITMAP>(
        LoadImageA(nullptr, driver::PicturePath(element).c_str(), IMAGE_BITMAP, size.width,
                   size.height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!scaled) return false;
    const std::size_t stride = (static_cast<std::size_t>(size.width) * 3 + 3) & ~std::size_t{3};
    const std::size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    std::vector<char> file(headers + stride * size.height);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = static_cast<DWORD>(file.size());
    fileHeader.bfOffBits = static_cast<DWORD>(headers);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = size.width;
    info.biHeight = size.height;  // bottom-up, as files usually are
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, scaled, 0, size.height, file.data() + headers,
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(scaled);
    if (rows != size.height) return false;
    std::memcpy(file.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(file.data() + sizeof fileHeader, &info, sizeof info);
    char name[] = "0.bmp";
    name[0] = static_cast<char>('0' + element);
    dir.Write(name, file);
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

// The verdict, and whether the identical program's interval lets the run judge the goal.
std::string Result(const Estimate& ratio, double goal, const Estimate* identical) {
  std::string result = bench::Verdict(ratio, goal);
  if (identical && ratio.count > 0 && !bench::CanJudge(*identical, goal)) {
    result += "; the run is too short to judge (A/A)";
  }
  return result;
}

// The medians of both, the median paired ratio with its interval and quartiles and, with a
// goal, the verdict.
Estimate PrintRatioRow(const char* what, const std::vector<double>& subject,
                       const std::vector<double>& baseline, const char* unit, double goal = 0,
                       const Estimate* identical = nullptr) {
  const Estimate ratio = bench::PairedEstimate(subject, baseline);
  char goalText[32] = "";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
  std::printf("| %s | %s | %s | %.3f | %s | %s | %s | %s | %zu |\n", what,
              Figure(bench::Quartiles(subject).median, unit).c_str(),
              Figure(bench::Quartiles(baseline).median, unit).c_str(), ratio.median,
              Range(ratio.low, ratio.high).c_str(),
              Range(ratio.spread.lower, ratio.spread.upper).c_str(), goalText,
              goal > 0 ? Result(ratio, goal, identical).c_str() : "", ratio.count);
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

// ---------------------------------------------------------------------------------------------
// The scale runs: the start-up and the step against their baselines with larger pictures.

void MeasureScale(const Options& options) {
  std::printf("\n| pictures | start-up: tervix.exe | controls baseline | ratio [95 %% interval] | "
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
                                        {"controls baseline", kControlsBaselineExe}};
    const bool startupMeasured = MeasureStartup(dir.path(), startup, options.rounds);
    NavigationSubject program{"tervix.exe", driver::kTervixExe};
    NavigationSubject baseline{"navigation baseline", kNavigationBaselineExe};
    const bool navigationMeasured =
        MeasureNavigation(dir.path(), program, baseline, options.rounds);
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
  const std::string copy = Directory(driver::kTervixExe) + kCopyName;
  if (!CopyFileA(driver::kTervixExe, copy.c_str(), FALSE)) {
    std::printf("cannot copy %s to %s\n", driver::kTervixExe, copy.c_str());
    return 1;
  }

  std::printf("start-up, %d rounds...\n", options.rounds);
  enum { kTervix, kCopy, kBare, kPlatform, kPicture, kControls };
  std::vector<StartupSubject> startup{{"tervix.exe", driver::kTervixExe},
                                      {"its copy", copy},
                                      {"bare baseline", kStartupBaselineExe},
                                      {"platform baseline", kPlatformBaselineExe},
                                      {"picture baseline", kPictureBaselineExe},
                                      {"controls baseline", kControlsBaselineExe}};
  const bool startupMeasured = MeasureStartup(dir.path(), startup, options.rounds);
  DeleteFileA(copy.c_str());

  std::printf("navigation, %d rounds...\n", options.rounds);
  NavigationSubject program{"tervix.exe", driver::kTervixExe};
  NavigationSubject baseline{"navigation baseline", kNavigationBaselineExe};
  const bool navigationMeasured = MeasureNavigation(dir.path(), program, baseline, options.rounds);

  std::printf("help program, %d rounds...\n", options.rounds);
  std::vector<double> helpFull, helpData;
  for (int round = 0; round < options.rounds; ++round) {
    const bool fullFirst = round % 2 == 0;
    const double first = HelpLoadRun(fullFirst);
    const double second = HelpLoadRun(!fullFirst);
    helpFull.push_back(fullFirst ? first : second);
    helpData.push_back(fullFirst ? second : first);
  }

  std::printf("repaint, %d rounds of %d erases; soak, %d steps...\n", options.rounds,
              kErasesPerSample, options.soakSteps);
  const InProcessResult inProcess = MeasureInProcess(dir.path(), options);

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
    PrintRatioRow("start-up, against the controls baseline", startup[kTervix].samples,
                  startup[kControls].samples, "ms", kStartupGoal, &identical);
    PrintRatioRow("- A/A: its identical copy against tervix.exe", startup[kCopy].samples,
                  startup[kTervix].samples, "ms");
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
  } else {
    std::printf("| start-up | not measured | | | | | <= %.2f | NOT MEASURED | |\n", kStartupGoal);
  }
  PrintRatioRow("- help program as a full library against as a data file", helpFull, helpData,
                "ms");
  if (navigationMeasured) {
    PrintRatioRow("navigation, three steps a round", program.RoundSamples(),
                  baseline.RoundSamples(), "ms", kNavigationGoal);
  } else {
    std::printf("| navigation | not measured | | | | | <= %.2f | NOT MEASURED | |\n",
                kNavigationGoal);
  }
  const auto& repaint = inProcess.repaint;
  const Estimate repaintIdentical =
      bench::PairedEstimate(repaint[kProgramAgain], repaint[kProgramErase]);
  PrintRatioRow("repaint, against the required calls", repaint[kProgramErase],
                repaint[kBaselineErase], "us", kRepaintGoal, &repaintIdentical);
  PrintRatioRow("- A/A: the same erase again against it", repaint[kProgramAgain],
                repaint[kProgramErase], "us");
  PrintRatioRow("- the handler called directly", repaint[kHandlerAlone], repaint[kBaselineErase],
                "us");
  PrintRatioRow("- its four GDI calls written out", repaint[kFourCalls], repaint[kBaselineErase],
                "us");
  PrintRatioRow("- the required calls written out, no message", repaint[kCallsAndResult],
                repaint[kBaselineErase], "us");
  PrintRatioRow("- a dialog that makes the four calls, no result", repaint[kCallsInDialog],
                repaint[kBaselineErase], "us");
  PrintRatioRow("- the message result set to the value it holds", repaint[kResultKept],
                repaint[kBaselineErase], "us");
  PrintRatioRow("- the message result changed to 0 and back to 1", repaint[kResultChanged],
                repaint[kBaselineErase], "us");
  PrintRatioRow("- a dialog that only answers the erase", repaint[kDialogRoundTrip],
                repaint[kBaselineErase], "us");
  PrintRatioRow("- tervix.exe against a bare BitBlt", repaint[kProgramErase], repaint[kBareBlit],
                "us");
  std::printf("| size | %ld B | | | | | <= %ld B | %s | |\n", tervixSize, kSizeGoalBytes,
              tervixSize > 0 && tervixSize <= kSizeGoalBytes ? "met" : "MISSED");
  std::printf("| imports | %s | | | | | system DLLs only | %s | |\n", importList.c_str(),
              allSystem ? "met" : "MISSED");
  PrintSoakRows(inProcess);

  std::printf("\nstart-up: process creation until the whole client area equals the image it"
              " settles to, learned from one run of each program;\n  platform baseline: the bare"
              " one plus tervix.exe's imports, CoInitialize and InitCommonControlsEx; picture"
              " baseline: plus 1.bmp loaded and erased;\n  controls baseline: plus the nine controls of the control table in the dialog font.\n");
  std::printf("navigation: the click on IDC_NEXT until the whole client area equals the next"
              " element's settled image, steps 1->2, 2->3, 3->4,\n  the three together one"
              " sample of the round.\n");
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
  std::printf("\nratios: the median of the ratios paired within a round; its 95 %% interval"
              " from %d bootstrap resamples of the rounds (seed %llu);\n  the quartiles of the"
              " ratios as their spread. A goal is met when the interval's upper end is within"
              " it, missed when its\n  lower end is beyond it, undecided otherwise; the run is"
              " too short to judge a goal when the A/A interval does not hold 1\n  or reaches"
              " from 1 as far as the goal.\n",
              bench::kResamples, static_cast<unsigned long long>(bench::kSeed));

  if (options.scale) {
    std::printf("\nscale, %d rounds a size...\n", options.rounds);
    MeasureScale(options);
  }
  return 0;
}
