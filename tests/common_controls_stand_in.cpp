// A stand-in for the common-control library, put beside a copy of the program under the name
// comctl32.dll for the start-up test. Built in three kinds: one that exports both of the
// library's initialisation functions (STAND_IN_BOTH), one with InitCommonControls alone, as
// the oldest libraries have it (STAND_IN_PLAIN), and one with neither (STAND_IN_NONE). Every
// call is told by a named event (common_controls_stand_in.h).

#include "tests/common_controls_stand_in.h"

namespace {

[[maybe_unused]] void Tell(const std::string& call) {
  // Kept open until the process ends, so that the test finds it while the program runs.
  const std::string name = stand_in::CallEventName(GetCurrentProcessId(), call.c_str());
  CreateEventA(nullptr, TRUE, TRUE, name.c_str());
}

}  // namespace

#if defined(STAND_IN_BOTH) || defined(STAND_IN_PLAIN)
extern "C" __declspec(dllexport) void WINAPI InitCommonControls() { Tell("InitCommonControls"); }
#endif

#if defined(STAND_IN_BOTH)
// The request as the library reads it: its size, then the classes asked for.
struct Request {
  DWORD dwSize;
  DWORD dwICC;
};
extern "C" __declspec(dllexport) BOOL WINAPI InitCommonControlsEx(const Request* request) {
  Tell(stand_in::RequestCall(request->dwSize, request->dwICC));
  return TRUE;
}
#endif
