#!/usr/bin/env bash
# Builds for Windows x64 (tools/build-windows.sh) and runs the Windows tests
# under Wine, with a private X display (Xvfb) and a private Wine prefix in
# build-windows/wine-prefix: the GoogleTest programs and the desktop
# program's tests through CTest, then vorlane-scan.exe end to end. Installs
# Wine and Xvfb when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --only wine64 xvfb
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

# wine64 alone installs its programs outside the PATH.
wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$build_dir/wine-prefix WINEDEBUG=-all
# No installer prompts for .NET or the HTML engine, which nothing here uses.
export WINEDLLOVERRIDES="mscoree,mshtml="

display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$build_dir/xvfb.log" 2>&1 &
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -S /tmp/.X11-unix/X$display ]] && break
  sleep 0.1
done
export DISPLAY=:$display

# One Wine server for all the tests.
mkdir -p "$WINEPREFIX"
"$wineserver" --persistent
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  "$wine" wineboot --init >"$build_dir/wineboot.log" 2>&1
  # Windows that no window manager handles: with none on the display, Wine
  # would wait two seconds for one at every window that it hides.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$build_dir/wineboot.log" 2>&1
else
  # Wine's background processes start here, not under a test: they would
  # hold the test's output open, and ctest would wait for them.
  "$wine" wineboot >"$build_dir/wineboot.log" 2>&1
fi
ctest --test-dir "$build_dir" --output-on-failure --timeout 900
WINE=$wine tests/windows/cli_end_to_end.sh "$build_dir"
