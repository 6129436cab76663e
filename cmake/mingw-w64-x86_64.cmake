# Cross-compiling for Windows x64 with Debian's MinGW-w64 GCC, in the posix
# thread model (std::thread), linked statically so that the programs need no
# DLL beside them. Where Wine is installed, CTest runs the tests under it;
# a build with tests and without Wine is refused when it is configured.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC for Windows x64 cannot align the stack beyond 16 bytes (GCC bug 54412),
# yet spills 32- and 64-byte vector registers with aligned moves, which then
# fault. The assembler turns every aligned vector move into an unaligned one,
# which costs nothing on aligned data.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# wine64 alone installs its loader outside the PATH.
find_program(VORLANE_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VORLANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORLANE_WINE})
endif()
