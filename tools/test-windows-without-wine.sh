#!/usr/bin/env bash
# Configures the Windows build as a machine without Wine sees it: a PATH
# that holds every program but Wine's, and the folders where Wine lives
# ignored by CMake's searches. Configured with its tests, the build must
# fail at once and say that the emulator is missing (else CTest would start
# every .exe as a program of this system); configured without them, it
# must succeed, since the package needs no Wine. Needs the MinGW-w64 cross
# compiler (tools/build-windows.sh installs it); tools/test-windows.sh runs
# it.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "without Wine: $*" >&2; exit 1; }

# Every program of the PATH but Wine's (wine, wine64, wineserver, ...), as
# links in one folder; the first of a name wins, as on the PATH.
mkdir "$work/bin"
ignored=/usr/lib/wine
declare -A seen=()
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  [[ -d $folder ]] || continue
  ignored+=";$folder"
  links=()
  for program in "$folder"/*; do
    name=${program##*/}
    [[ -f $program && -x $program && $name != wine* && -z ${seen[$name]:-} ]] || continue
    seen[$name]=1
    links+=("$program")
  done
  ((${#links[@]} == 0)) || ln -s -t "$work/bin" -- "${links[@]}"
done

configure() {
  PATH=$work/bin cmake -S . -B "$work/build-$1" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    "-DCMAKE_IGNORE_PATH=$ignored" -DVORLANE_TESTS="$1" >"$work/$1.log" 2>&1
}

if configure ON; then
  fail "the build with tests was configured; its tests would run the .exe files directly"
fi
grep -q "No emulator to run the Windows test programs" "$work/ON.log" ||
  fail "the build with tests failed for another reason: $(cat "$work/ON.log")"
configure OFF || fail "the build without tests failed: $(cat "$work/OFF.log")"
echo "without Wine: the tests are refused at configure time, the programs still build"
