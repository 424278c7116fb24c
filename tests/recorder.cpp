// A stand-in web browser for the link label's tests: registered as the open command of the
// http and https protocols, it appends the show command it was started with (-1 for none)
// and the arguments the shell hands it, tab-separated, as one line to the file named by
// TERVIX_RECORDER_LOG. Without that variable it does nothing, so a
// registration left behind opens nothing and writes nothing.

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char kLogVariable[] = "TERVIX_RECORDER_LOG";
constexpr DWORD kOpenRetries = 500;  // two presses at once start two recorders
constexpr DWORD kRetryPauseMs = 10;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char logPath[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA(kLogVariable, logPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;

  // The shell passes the caller's show command on to the program it starts.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  std::string line =
      std::to_string((startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1);
  for (int i = 1; i < __argc; ++i) {
    line += '\t';
    line += __argv[i];
  }
  line += '\n';

  // Exclusive access keeps the lines of concurrent recorders whole.
  HANDLE log = INVALID_HANDLE_VALUE;
  for (DWORD attempt = 0; attempt < kOpenRetries && log == INVALID_HANDLE_VALUE; ++attempt) {
    log = CreateFileA(logPath, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    if (log == INVALID_HANDLE_VALUE) Sleep(kRetryPauseMs);
  }
  if (log == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(log);
  return 0;
}
