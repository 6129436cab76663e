#!/usr/bin/env bash
# Builds the two programs and the example writer, and starts the desktop
# program. Without a display it says so and runs the command-line tool on the
# bundled example instead: the synthetic scenery files and list file that
# vorlane-make-examples writes. The build's output is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
log=build/start-build.log
mkdir -p build
echo "Building the desktop program and the command-line tool..."
if ! { cmake -S . -B build -DVORLANE_WERROR=ON && cmake --build build -j"$(nproc)" --target vorlane vorlane-scan vorlane-make-examples; } >"$log" 2>&1; then
  cat "$log"
  echo "The build failed; its output is above and in $log." >&2
  exit 1
fi
build/vorlane-make-examples build/example
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  echo "Starting build/vorlane; the example list is build/example/list.txt"
  exec build/vorlane
fi
echo "No display found, so the desktop program cannot open its window."
echo "Running the command-line tool on the bundled example instead:"
build/vorlane-scan build/example/list.txt EDDF 1
