# 32-bit Windows programs from Linux with MinGW-w64; the posix-thread compilers, since
# GoogleTest needs std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test executables run under the project's Wine environment, in this tree's win32 prefix,
# also when ctest is started by hand.
set(CMAKE_CROSSCOMPILING_EMULATOR
  env BUILD_DIR=${CMAKE_BINARY_DIR} TERVIX_ARCH=win32 ${CMAKE_CURRENT_LIST_DIR}/../tools/wine)
