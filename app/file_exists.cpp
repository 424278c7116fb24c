#include "app/file_exists.h"

#include <windows.h>

#include <algorithm>
#include <array>

int FileExists(std::string_view name) {
  std::array<char, 256> path{};
  const std::size_t length = std::min(name.size(), path.size() - 1);
  std::copy_n(name.data(), length, path.data());
  const std::string_view tested(path.data(), length);
  // A pattern names no single file, though FindFirstFile-like lookups would match one.
  if (tested.find_first_of("*?") != std::string_view::npos) return 0;

  // No "insert a disk" box for an empty drive or an unreachable share: such a name is absent.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  SetLastError(0);
  GetFileAttributesA(path.data());
  const DWORD error = GetLastError();
  SetErrorMode(previousMode);
  SetLastError(0);  // the answer is the result; no error value outlives the question
  return error == 0 ? -1 : 0;
}
