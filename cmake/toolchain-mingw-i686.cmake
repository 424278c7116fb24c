# 32-bit Windows programs from Linux with MinGW-w64: the Windows downloads, which run on every
# Windows.
set(TERVIX_MINGW_PROCESSOR i686)
set(TERVIX_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
