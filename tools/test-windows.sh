#!/usr/bin/env bash
# Builds for Windows x64 (tools/build-windows.sh) and runs the Windows tests
# under Wine, with a private X display (Xvfb) and a private Wine prefix in
# build-windows/wine-prefix (tools/wine-session.sh): the GoogleTest programs,
# the desktop program's tests, its screenshots and its start through CTest;
# then vorlane-scan.exe end to end.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-windows.sh
build_dir=$PWD/${BUILD_DIR:-build-windows}

# GCC for Windows spills 32- and 64-byte registers with aligned moves to a
# stack it cannot align; the assembler must have made every such move an
# unaligned one.
for program in "$build_dir"/*.exe; do
  if x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$program" |
    grep -qE 'vmov(dqa(32|64)?|ap[sd])[[:space:]]+([^,]*\(|[^(]*,[^,]*\().*%[yz]mm|vmov(dqa(32|64)?|ap[sd])[[:space:]]+%[yz]mm[0-9]+,.*\('; then
    echo "$program holds an aligned 32- or 64-byte vector move" >&2
    exit 1
  fi
done

source tools/wine-session.sh
wine_session "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure --timeout 900

WINE=$wine tests/windows/cli_end_to_end.sh "$build_dir"
