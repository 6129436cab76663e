#!/usr/bin/env bash
# Cross-compiles for Windows x64 with MinGW-w64 into BUILD_DIR (default
# build-windows/), installing the cross compiler, GoogleTest's source and
# zip when missing; extra arguments go to the CMake configure step. Then
# packs BUILD_DIR/vorlane-windows-x64.zip for Windows users: the two
# programs without their debugging symbols, and packaging/windows/README.txt
# with CR LF line ends.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --only cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools \
  binutils-mingw-w64-x86-64 googletest zip
build_dir=${BUILD_DIR:-build-windows}
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVORLANE_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

package=$PWD/$build_dir/vorlane-windows-x64.zip
contents=$build_dir/package
rm -rf "$contents" "$package"
mkdir "$contents"
for program in vorlane.exe vorlane-scan.exe; do
  x86_64-w64-mingw32-strip -o "$contents/$program" "$build_dir/$program"
done
sed 's/$/\r/' packaging/windows/README.txt >"$contents/README.txt"
(cd "$contents" && zip -q -X "$package" vorlane.exe vorlane-scan.exe README.txt)
