#pragma once
// What the stand-in common-control library (common_controls_stand_in.cpp) leaves behind for
// the start-up test: each call of its functions creates a named event of the calling process
// and keeps it open, so that another process can see which call came, and with what request.

#include <windows.h>

#include <cstdio>
#include <string>

namespace stand_in {

// "tervix-comctl32-<pid>-InitCommonControls", or for the extended call, its request:
// "tervix-comctl32-<pid>-InitCommonControlsEx-<dwSize>-<dwICC in hex>".
inline std::string CallEventName(DWORD processId, const char* call) {
  char name[96];
  std::snprintf(name, sizeof name, "tervix-comctl32-%lu-%s",
                static_cast<unsigned long>(processId), call);
  return name;
}

inline std::string RequestCall(DWORD size, DWORD classes) {
  char call[64];
  std::snprintf(call, sizeof call, "InitCommonControlsEx-%lu-%lx",
                static_cast<unsigned long>(size), static_cast<unsigned long>(classes));
  return call;
}

}  // namespace stand_in
