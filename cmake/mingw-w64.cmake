# What both MinGW-w64 toolchains share; each sets TERVIX_MINGW_PROCESSOR (i686 or x86_64) and
# TERVIX_ARCH (the Wine prefix of its kind, win32 or win64) before it includes this. The
# posix-thread compilers, since GoogleTest needs std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TERVIX_MINGW_PROCESSOR})
set(triplet ${TERVIX_MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test executables run under the project's Wine environment, in this tree's prefix, also when
# ctest is started by hand.
set(CMAKE_CROSSCOMPILING_EMULATOR
  env BUILD_DIR=${CMAKE_BINARY_DIR} TERVIX_ARCH=${TERVIX_ARCH} ${CMAKE_CURRENT_LIST_DIR}/../tools/wine)
