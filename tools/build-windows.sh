#!/usr/bin/env bash
# Cross-compiles for Windows x64 with MinGW-w64 into BUILD_DIR (default
# build-windows/), installing the cross compiler and GoogleTest's source
# when missing; extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --only cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools \
  binutils-mingw-w64-x86-64 googletest
build_dir=${BUILD_DIR:-build-windows}
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVORLANE_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
