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
  // Both functions looked up in the module, none imported, as AppMain does.
  if (const HMODULE commonControls = LoadLibraryA("COMCTL32.DLL")) {
    using InitExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    using InitFunction = void(WINAPI*)();
    const INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES};
    if (const auto initEx = reinterpret_cast<InitExFunction>(
            reinterpret_cast<void*>(GetProcAddress(commonControls, "InitCommonControlsEx")))) {
      initEx(&request);
    } else if (const auto init = reinterpret_cast<InitFunction>(
                   reinterpret_cast<void*>(GetProcAddress(commonControls, "InitCommonControls")))) {
      init();
    }
    FreeLibrary(commonControls);
  }
}

}  // namespace baseline
