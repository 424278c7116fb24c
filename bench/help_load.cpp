// The help program's cursor: what mapping the help program costs a fresh process, as a full
// library and as a data file, taken by the probe program itself.

#include "bench/help_load.h"

#include <windows.h>

#include <string>

#include "bench/stats.h"

namespace bench {
namespace {

constexpr char kHelpLoadProbeExe[] = BENCH_HELP_LOAD_PROBE_EXE;

}  // namespace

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

}  // namespace bench
