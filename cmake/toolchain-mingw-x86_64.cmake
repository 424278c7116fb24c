# 64-bit Windows programs from Linux with MinGW-w64, for the Linux packages: Debian's wine64
# runs them without any i386 package.
set(TERVIX_MINGW_PROCESSOR x86_64)
set(TERVIX_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
