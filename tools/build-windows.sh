#!/usr/bin/env bash
# Cross-compiles for Windows x64 with MinGW-w64 into BUILD_DIR (default
# build-windows/), installing the cross compiler and zip when missing, and
# packs BUILD_DIR/vorlane-VERSION-windows-x64.zip for Windows users: one
# folder vorlane-VERSION-windows-x64/ with the two programs without their
# debugging symbols and packaging/windows/README.txt with CR LF line ends.
# It builds only the two programs, unless --tests comes first: then it
# installs GoogleTest's source and Wine as well, which the tests are
# configured with, and builds everything. Further arguments go to the CMake
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
packages=(cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 zip)
targets=(--target vorlane vorlane-scan)
if [[ ${1:-} == --tests ]]; then
  shift
  tests=ON
  # Wine before the configure step: the toolchain looks for it there.
  packages+=(googletest wine64)
  targets=()
fi
tools/setup.sh --only "${packages[@]}"
build_dir=${BUILD_DIR:-build-windows}
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVORLANE_WERROR=ON \
  -DVORLANE_TESTS=$tests "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ -n $version ]] || { echo "no project version in $build_dir/CMakeCache.txt" >&2; exit 1; }
name=vorlane-$version-windows-x64
package=$PWD/$build_dir/$name.zip
staging=$build_dir/package
rm -rf "$staging" "$build_dir"/vorlane-*windows-x64.zip
mkdir -p "$staging/$name"
for program in vorlane.exe vorlane-scan.exe; do
  x86_64-w64-mingw32-strip -o "$staging/$name/$program" "$build_dir/$program"
done
sed 's/$/\r/' packaging/windows/README.txt >"$staging/$name/README.txt"
(cd "$staging" && zip -q -X -r "$package" "$name")
echo "The Windows package: $package"
