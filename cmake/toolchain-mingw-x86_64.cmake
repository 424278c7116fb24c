# 64-bit Windows programs from Linux with MinGW-w64, for the Linux packages: Debian's wine64
# runs them without any i386 package. The posix-thread compilers, as for the 32-bit build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test executables run under the project's Wine environment, in this tree's win64 prefix,
# also when ctest is started by hand.
set(CMAKE_CROSSCOMPILING_EMULATOR
  env BUILD_DIR=${CMAKE_BINARY_DIR} TERVIX_ARCH=win64 ${CMAKE_CURRENT_LIST_DIR}/../tools/wine)
