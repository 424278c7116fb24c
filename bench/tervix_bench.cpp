// The benchmark of tervix.exe against the least any program of its kind must do. Runs under
// Wine in the project's desktop, prints one table. Start-up and the navigation step are taken
// across processes, from the driver's click (or process creation) to the pixel on the screen;
// the repaint in process, on the program's own window; size and imports from the file; the
// memory from the running program's private bytes.

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "app/main_window.h"
#include "tests/driver/driver.h"
#include "trainer/element_picture.h"
#include "trainer/main_window_events.h"
#include "trainer/trainer_state.h"

namespace {

constexpr char kStartupBaselineExe[] = BENCH_STARTUP_BASELINE_EXE;
constexpr char kPlatformBaselineExe[] = BENCH_PLATFORM_BASELINE_EXE;
constexpr char kPictureBaselineExe[] = BENCH_PICTURE_BASELINE_EXE;
constexpr char kNavigationBaselineExe[] = BENCH_NAVIGATION_BASELINE_EXE;

constexpr int kStartupRuns = 25;
constexpr int kNavigationRounds = 25;  // each takes three steps forward, three back
constexpr int kRepaintSamples = 41;
constexpr int kErasesPerSample = 200;
constexpr int kMemorySteps = 1000;
constexpr int kMemoryWarmupSteps = 100;

constexpr double kStartupGoal = 1.15;
constexpr double kNavigationGoal = 1.10;
constexpr double kRepaintGoal = 1.05;
constexpr long kSizeGoalBytes = 24 * 1024;
constexpr long long kMemoryGoalBytes = 64 * 1024;

constexpr DWORD kPixelTimeoutMs = 15000;
constexpr int kProbeMargin = 2;  // a probe's neighbourhood must be uniform this far around it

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

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---------------------------------------------------------------------------------------------
// The screen: client areas captured whole, single pixels polled.

using Capture = driver::ScreenPixels;
using driver::CaptureScreen;

BOOL CALLBACK CollectChild(HWND child, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
  return TRUE;
}

// Client pixels that a child control covers, or that lie at the edge: no probe there.
std::vector<bool> ChildMask(HWND window, int width, int height) {
  std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
  std::vector<HWND> children;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (const HWND child : children) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    for (int y = std::max(0L, rect.top - 4); y < std::min<long>(height, rect.bottom + 4); ++y) {
      for (int x = std::max(0L, rect.left - 4); x < std::min<long>(width, rect.right + 4); ++x) {
        covered[static_cast<std::size_t>(y) * width + x] = true;
      }
    }
  }
  return covered;
}

// A point of the client area and the colour it shows once the window has painted.
struct Probe {
  POINT point{-1, -1};
  COLORREF colour = CLR_INVALID;
  bool found() const { return point.x >= 0; }
};

// The first point, away from the controls, where `after` is one colour all around and
// `before` shows another colour: its pixel turning to that colour is the signal.
Probe FindProbe(const Capture& before, const Capture& after, const std::vector<bool>& covered) {
  const int width = std::min(before.width, after.width);
  const int height = std::min(before.height, after.height);
  for (int y = kProbeMargin + 8; y < height - kProbeMargin - 8; ++y) {
    for (int x = kProbeMargin + 8; x < width - kProbeMargin - 8; ++x) {
      if (covered[static_cast<std::size_t>(y) * after.width + x]) continue;
      const COLORREF colour = after.At(x, y);
      bool usable = before.At(x, y) != colour;
      for (int dy = -kProbeMargin; usable && dy <= kProbeMargin; ++dy) {
        for (int dx = -kProbeMargin; usable && dx <= kProbeMargin; ++dx) {
          usable = after.At(x + dx, y + dy) == colour;
        }
      }
      if (usable) return {{x, y}, colour};
    }
  }
  return {};
}

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

// Polls one screen pixel until it shows the colour; false after the timeout.
bool WaitPixel(HDC screen, POINT at, COLORREF colour, DWORD timeoutMs) {
  const double end = NowMs() + timeoutMs;
  while (GetPixel(screen, at.x, at.y) != colour) {
    if (NowMs() > end) return false;
    Sleep(0);
  }
  return true;
}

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

// ---------------------------------------------------------------------------------------------
// Start-up: process creation to the visible window with its probe pixel painted.

struct StartupSubject {
  const char* exe;
  Probe probe;       // client coordinates
  POINT origin{};    // the client's screen origin: the window opens at its fixed place
  COLORREF background = CLR_INVALID;  // what the probe shows with no window
};

struct Calibrated {
  Capture painted;
  std::vector<bool> covered;
  RECT client{};
  POINT origin{};
};

// One run of the program, left to settle, its painted client area captured.
Calibrated CalibrationRun(const std::string& dir, const char* exe) {
  Calibrated result;
  driver::Program program(dir, exe);
  const HWND window = program.WaitMainWindow();
  if (!window) return result;
  Sleep(500);
  Settle(window);
  result.client = driver::ClientScreenRect(window);
  result.origin = ClientOrigin(window);
  result.covered = ChildMask(window, result.client.right - result.client.left,
                             result.client.bottom - result.client.top);
  result.painted = CaptureScreen(result.client);
  driver::CloseWindow(window);
  program.WaitExit();
  return result;
}

double StartupRun(const std::string& dir, const StartupSubject& subject, HDC screen) {
  const POINT at{subject.origin.x + subject.probe.point.x, subject.origin.y + subject.probe.point.y};
  const double start = NowMs();
  driver::Program program(dir, subject.exe);
  HWND window = nullptr;
  double elapsed = -1;
  while (NowMs() - start < kPixelTimeoutMs) {
    if (!window) window = FindVisibleDialog(program.pid());
    if (window && GetPixel(screen, at.x, at.y) == subject.probe.colour) {
      elapsed = NowMs() - start;
      break;
    }
    Sleep(0);
  }
  if (window) {
    driver::CloseWindow(window);
    program.WaitExit();
  }
  // The next run starts from the bare desktop again.
  WaitPixel(screen, at, subject.background, 3000);
  return elapsed;
}

// ---------------------------------------------------------------------------------------------
// Navigation: the click on the forward button to the next picture's probe pixel.

struct NavigationSubject {
  const char* exe;
  std::unique_ptr<driver::Program> program;
  HWND window = nullptr;
  HWND next = nullptr;
  HWND back = nullptr;
  std::vector<Probe> stepProbes;  // for the steps from element 1, 2 and 3
  std::vector<double> samples;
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
  const RECT client = driver::ClientScreenRect(subject.window);
  const std::vector<bool> covered =
      ChildMask(subject.window, client.right - client.left, client.bottom - client.top);
  std::vector<Capture> elements{CaptureScreen(client)};
  for (int step = 0; step < kLastElement - kFirstElement; ++step) {
    SendClick(subject.next);
    Settle(subject.window, 200);
    elements.push_back(CaptureScreen(driver::ClientScreenRect(subject.window)));
    subject.stepProbes.push_back(FindProbe(elements[step], elements[step + 1], covered));
    if (!subject.stepProbes.back().found()) {
      std::size_t differing = 0;
      for (std::size_t i = 0; i < elements[step].values.size(); ++i) {
        differing += i < elements[step + 1].values.size() &&
                     elements[step].values[i] != elements[step + 1].values[i];
      }
      std::printf("%s: no pixel tells element %d from %d (%zu pixels differ)\n", subject.exe,
                  step + 2, step + 1, differing);
      return false;
    }
  }
  for (int step = 0; step < kLastElement - kFirstElement; ++step) SendClick(subject.back);
  Settle(subject.window, 200);
  return true;
}

void NavigationRound(NavigationSubject& subject, HDC screen) {
  const POINT origin = ClientOrigin(subject.window);
  for (const Probe& probe : subject.stepProbes) {
    const POINT at{origin.x + probe.point.x, origin.y + probe.point.y};
    const double start = NowMs();
    PostMessageA(subject.next, BM_CLICK, 0, 0);
    if (WaitPixel(screen, at, probe.colour, kPixelTimeoutMs)) subject.samples.push_back(NowMs() - start);
    Settle(subject.window);
  }
  for (std::size_t i = 0; i < subject.stepProbes.size(); ++i) SendClick(subject.back);
  Settle(subject.window);
}

// ---------------------------------------------------------------------------------------------
// Repaint, in process: the program's background erase against a bare BitBlt of the same size.

struct RepaintResult {
  double messageUs = 0;  // WM_ERASEBKGND sent to the window: dialog manager, MainDialogProc
  double handlerUs = 0;  // HandleMainWindowEvent called directly
  double callsUs = 0;    // the erase's own GDI calls, written out here
  double blitUs = 0;     // a bare BitBlt of the client's size
  int width = 0;
  int height = 0;
};

RepaintResult MeasureRepaint(const std::string& dir) {
  RepaintResult result;
  SetCurrentDirectoryA(dir.c_str());
  InitTrainerState();
  BuildMainWindow(nullptr);
  AttachMainWindowHandler(HandleMainWindowEvent);
  result.width = elementPicture.width;
  result.height = elementPicture.height;

  const HDC screen = GetDC(nullptr);
  const HDC target = CreateCompatibleDC(screen);
  const HBITMAP targetBitmap = CreateCompatibleBitmap(screen, result.width, result.height);
  const HGDIOBJ targetPrevious = SelectObject(target, targetBitmap);
  const HDC source = CreateCompatibleDC(screen);
  const HBITMAP sourceBitmap = CreateCompatibleBitmap(screen, result.width, result.height);
  const HGDIOBJ sourcePrevious = SelectObject(source, sourceBitmap);
  // The bare copy copies the same picture: the erase paints it into its source first.
  SendMessageA(mainWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(source), 0);
  const HBITMAP spare = CreateCompatibleBitmap(screen, result.width, result.height);

  const auto repeat = [](const std::function<void()>& once) {
    return [once] {
      for (int i = 0; i < kErasesPerSample; ++i) once();
    };
  };
  const std::function<void()> variants[] = {
      repeat([&] { SendMessageA(mainWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0); }),
      repeat([&] {
        HandleMainWindowEvent(mainWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0);
      }),
      repeat([&] {
        const HDC memory = CreateCompatibleDC(target);
        const HGDIOBJ previous = SelectObject(memory, spare);
        BitBlt(target, 0, 0, result.width, result.height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
      }),
      repeat([&] { BitBlt(target, 0, 0, result.width, result.height, source, 0, 0, SRCCOPY); }),
  };
  constexpr std::size_t kVariants = std::size(variants);
  std::vector<double> samples[kVariants];
  for (const auto& variant : variants) variant();  // warm
  for (int sample = 0; sample < kRepaintSamples; ++sample) {
    for (std::size_t turn = 0; turn < kVariants; ++turn) {
      // Each sample in another order, so that no variant always follows the same one.
      const std::size_t which = (turn + sample) % kVariants;
      const double start = NowMs();
      variants[which]();
      samples[which].push_back((NowMs() - start) * 1000.0 / kErasesPerSample);
    }
  }
  result.messageUs = Median(samples[0]);
  result.handlerUs = Median(samples[1]);
  result.callsUs = Median(samples[2]);
  result.blitUs = Median(samples[3]);

  DeleteObject(spare);
  SelectObject(source, sourcePrevious);
  DeleteObject(sourceBitmap);
  DeleteDC(source);
  SelectObject(target, targetPrevious);
  DeleteObject(targetBitmap);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);
  EndMainWindowRun(0);
  AttachMainWindowHandler(nullptr);
  DeleteObject(displayFont);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  SetCurrentDirectoryA(temp);  // so that the directory can go
  return result;
}

// ---------------------------------------------------------------------------------------------
// Memory: private bytes of the running program.

long long PrivateBytes(DWORD pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return -1;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  long long bytes = -1;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof counters)) {
    // Wine fills PrivateUsage only for the calling process; for another one it gives the same
    // quantity (anonymous resident memory and swap) as PagefileUsage alone.
    bytes = static_cast<long long>(counters.PrivateUsage ? counters.PrivateUsage
                                                         : counters.PagefileUsage);
  }
  CloseHandle(process);
  return bytes;
}

struct MemoryResult {
  long long afterStartup = -1;
  long long afterWarmup = -1;
  long long afterSteps = -1;
};

MemoryResult MeasureMemory(const std::string& dir) {
  MemoryResult result;
  driver::Program program(dir);
  const HWND window = program.WaitMainWindow();
  if (!window) return result;
  Sleep(500);
  Settle(window);
  result.afterStartup = PrivateBytes(program.pid());
  const HWND next = GetDlgItem(window, IDC_NEXT);
  const HWND back = GetDlgItem(window, IDC_BACK);
  const int span = kLastElement - kFirstElement;
  for (int step = 0; step < kMemorySteps; ++step) {
    // Three steps forward, three back: the ends are reached, never clicked past.
    SendClick((step / span) % 2 == 0 ? next : back);
    if (step + 1 == kMemoryWarmupSteps) {
      Settle(window);
      result.afterWarmup = PrivateBytes(program.pid());
    }
  }
  Sleep(500);
  Settle(window);
  result.afterSteps = PrivateBytes(program.pid());
  driver::CloseWindow(window);
  program.WaitExit();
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
// The table.

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintRatioRow(const char* what, double tervix, double baseline, const char* unit, double goal,
                   std::size_t samples) {
  const double ratio = baseline > 0 ? tervix / baseline : 0;
  std::printf("%-22s %9.2f %-3s %9.2f %-3s %6.3f  <= %.2f  %-6s  %zu\n", what, tervix, unit, baseline,
              unit, ratio, goal, Verdict(tervix > 0 && ratio <= goal), samples);
}

// A row that explains another: no goal of its own.
void PrintPartRow(const char* what, double tervix, double baseline, const char* unit,
                  std::size_t samples) {
  std::printf("%-22s %9.2f %-3s %9.2f %-3s %6.3f  %-8s %-6s  %zu\n", what, tervix, unit, baseline,
              unit, baseline > 0 ? tervix / baseline : 0, "", "", samples);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  driver::TempDir dir;
  dir.CopyAllPictures();
  const HDC screen = GetDC(nullptr);

  // Start-up: learn each program's painted probe from one run of it, and the bare desktop's.
  std::printf("calibrating...\n");
  const char* const startupExes[] = {driver::kTervixExe, kStartupBaselineExe, kPlatformBaselineExe,
                                     kPictureBaselineExe};
  constexpr std::size_t kStartupSubjects = std::size(startupExes);
  std::vector<Calibrated> calibration;
  for (const char* exe : startupExes) calibration.push_back(CalibrationRun(dir.path(), exe));
  Sleep(500);
  std::vector<StartupSubject> subjects;
  for (std::size_t i = 0; i < kStartupSubjects; ++i) {
    const Capture desktop = CaptureScreen(calibration[i].client);
    StartupSubject subject{startupExes[i],
                           FindProbe(desktop, calibration[i].painted, calibration[i].covered),
                           calibration[i].origin};
    if (!subject.probe.found()) {
      std::printf("no start-up probe found for %s\n", startupExes[i]);
      return 1;
    }
    subject.background = desktop.At(subject.probe.point.x, subject.probe.point.y);
    subjects.push_back(subject);
  }

  std::printf("start-up, %d runs each...\n", kStartupRuns);
  std::vector<double> startup[kStartupSubjects];
  for (int run = 0; run < kStartupRuns; ++run) {
    // Forwards, then backwards, so that a drift of the machine weighs on all alike.
    for (std::size_t turn = 0; turn < kStartupSubjects; ++turn) {
      const std::size_t which = run % 2 == 0 ? turn : kStartupSubjects - 1 - turn;
      const double ms = StartupRun(dir.path(), subjects[which], screen);
      if (ms >= 0) startup[which].push_back(ms);
    }
  }

  std::printf("navigation, %d rounds each...\n", kNavigationRounds);
  NavigationSubject tervixNavigation{driver::kTervixExe, {}, {}, {}, {}, {}, {}};
  NavigationSubject baselineNavigation{kNavigationBaselineExe, {}, {}, {}, {}, {}, {}};
  bool navigationReady = StartNavigationSubject(dir.path(), tervixNavigation, {0, 0});
  if (navigationReady) {
    // The baseline in the opposite corner of the screen.
    const RECT frame = driver::ScreenRect(tervixNavigation.window);
    navigationReady = StartNavigationSubject(
        dir.path(), baselineNavigation,
        {GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left),
         GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)});
  }
  if (navigationReady) {
    for (int round = 0; round < kNavigationRounds; ++round) {
      NavigationRound(round % 2 == 0 ? tervixNavigation : baselineNavigation, screen);
      NavigationRound(round % 2 == 0 ? baselineNavigation : tervixNavigation, screen);
    }
  } else {
    std::printf("navigation: no probe found\n");
  }
  for (NavigationSubject* subject : {&tervixNavigation, &baselineNavigation}) {
    if (subject->window) driver::CloseWindow(subject->window);
    if (subject->program) subject->program->WaitExit();
  }

  std::printf("memory, %d steps...\n", kMemorySteps);
  const MemoryResult memory = MeasureMemory(dir.path());

  std::printf("repaint, %d samples of %d each...\n", kRepaintSamples, kErasesPerSample);
  const RepaintResult repaint = MeasureRepaint(dir.path());
  ReleaseDC(nullptr, screen);

  const std::string tervixPath = driver::kTervixExe;
  const long tervixSize = static_cast<long>(driver::ReadFileBytes(tervixPath).size());
  const long baselineSize = static_cast<long>(driver::ReadFileBytes(kStartupBaselineExe).size());
  const Imports imports = ReadImports(tervixPath);
  bool allSystem = imports.readable && !imports.dlls.empty();
  std::string importList;
  for (const std::string& dll : imports.dlls) {
    const bool system = IsSystemDll(dll);
    allSystem = allSystem && system;
    importList += (importList.empty() ? "" : ", ") + dll + (system ? "" : " (NOT a system DLL)");
  }

  std::printf("\n%-22s %13s %13s %6s  %-8s %-6s  %s\n", "measure", "tervix.exe", "baseline",
              "ratio", "goal", "result", "samples each");
  const std::size_t startupSamples =
      std::min({startup[0].size(), startup[1].size(), startup[2].size(), startup[3].size()});
  PrintRatioRow("start-up", Median(startup[0]), Median(startup[1]), "ms", kStartupGoal,
                startupSamples);
  PrintPartRow(" platform baseline", Median(startup[2]), Median(startup[1]), "ms", startupSamples);
  PrintPartRow(" picture baseline", Median(startup[3]), Median(startup[1]), "ms", startupSamples);
  PrintPartRow(" tervix/picture base", Median(startup[0]), Median(startup[3]), "ms",
               startupSamples);
  PrintRatioRow("navigation step", Median(tervixNavigation.samples),
                Median(baselineNavigation.samples), "ms", kNavigationGoal,
                std::min(tervixNavigation.samples.size(), baselineNavigation.samples.size()));
  PrintRatioRow("repaint", repaint.messageUs, repaint.blitUs, "us", kRepaintGoal, kRepaintSamples);
  PrintPartRow(" handler alone", repaint.handlerUs, repaint.blitUs, "us", kRepaintSamples);
  PrintPartRow(" its GDI calls alone", repaint.callsUs, repaint.blitUs, "us", kRepaintSamples);
  std::printf("%-22s %9ld B   %9ld B   %6s  <= %ld B  %-6s\n", "size", tervixSize, baselineSize,
              "", kSizeGoalBytes, Verdict(tervixSize > 0 && tervixSize <= kSizeGoalBytes));
  std::printf("%-22s %s  %s\n", "imports", importList.c_str(), Verdict(allSystem));
  const long long growth = memory.afterSteps - memory.afterStartup;
  const bool memoryRead = memory.afterStartup > 0 && memory.afterSteps > 0;
  std::printf("%-22s %+9lld B after %d steps (%+lld B after the first %d)  <= %lld B  %s\n",
              "private bytes", growth, kMemorySteps, memory.afterWarmup - memory.afterStartup,
              kMemoryWarmupSteps, kMemoryGoalBytes,
              memoryRead ? Verdict(growth <= kMemoryGoalBytes) : "NOT READ");

  // Where a goal is missed, what the program cannot help: the parts it must do in any case.
  const double bare = Median(startup[1]);
  if (bare > 0 && Median(startup[0]) > kStartupGoal * bare) {
    std::printf("\nstart-up missed: the work every start must do before the window shows (the"
                " imports, COM, the common\n  controls and the first picture) is already %.0f%% of"
                " the bare baseline; tervix.exe's own part (controls,\n  fonts, link label, their"
                " first paint) adds %.0f%% to that.\n",
                (Median(startup[3]) / bare - 1) * 100,
                (Median(startup[0]) / Median(startup[3]) - 1) * 100);
  }
  if (repaint.blitUs > 0 && repaint.messageUs > kRepaintGoal * repaint.blitUs) {
    std::printf("\nrepaint missed: the memory DC that every erase makes, selects the picture into"
                " and deletes costs\n  %.1fx a bare BitBlt under Wine (SelectObject of any bitmap is"
                " slow there); the handler adds %+.0f%% to\n  these calls, the dialog manager's result"
                " (DWL_MSGRESULT, a wineserver call) %.0f us.\n",
                repaint.callsUs / repaint.blitUs, (repaint.handlerUs / repaint.callsUs - 1) * 100,
                repaint.messageUs - repaint.handlerUs);
  }

  std::printf("\nstart-up: process creation to the visible window showing its painted pixel at"
              " client (%ld, %ld) for tervix.exe, (%ld, %ld) for the bare baseline.\n"
              "  platform baseline: the bare one plus tervix.exe's imports, CoInitialize and"
              " InitCommonControlsEx; picture baseline: plus 1.bmp loaded and erased.\n",
              subjects[0].probe.point.x, subjects[0].probe.point.y, subjects[1].probe.point.x,
              subjects[1].probe.point.y);
  std::printf("navigation: click on IDC_NEXT to the next picture's pixel on the screen, steps"
              " 1->2, 2->3, 3->4.\n");
  std::printf("repaint: per WM_ERASEBKGND sent to the main window (%d x %d client) vs per bare"
              " BitBlt of that size;\n  handler alone: HandleMainWindowEvent called directly; its"
              " GDI calls alone: CreateCompatibleDC, SelectObject, BitBlt, DeleteDC.\n",
              repaint.width, repaint.height);
  std::printf("private bytes: at start-up %lld B, after %d steps %lld B.\n", memory.afterStartup,
              kMemorySteps, memory.afterSteps);
  return 0;
}
