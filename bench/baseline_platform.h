#pragma once
// What the program does before it builds its window, for the baselines that do it too: COM
// for the thread, as the program's start code, and the common-control classes looked up at
// run time, as AppMain.

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>

namespace baseline {

inline void InitPlatform() {
  CoInitialize(nullptr);
  if (const HMODULE commonControls = LoadLibraryA("COMCTL32.DLL")) {
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto initEx = reinterpret_cast<InitFunction>(
        reinterpret_cast<void*>(GetProcAddress(commonControls, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES};
    if (initEx) {
      initEx(&request);
    } else {
      InitCommonControls();
    }
    FreeLibrary(commonControls);
  }
}

}  // namespace baseline
