#!/usr/bin/env bash
# Builds the two programs and the example writer, and starts the desktop
# program. Without a display it says so and runs the command-line tool on the
# bundled example instead: the synthetic scenery files and list file that
# vorlane-make-examples writes. While it builds it shows what it builds: on a
# terminal in one line that it rewrites, with the share done; otherwise one
# line for each step. The build's output is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
log=build/start-build.log
mkdir -p build
: >"$log"
terminal=false
[[ -t 1 ]] && terminal=true

# step TEXT COMMAND...: runs the command with its output in the log, and
# shows TEXT, on a terminal followed by the share that make's "[ 42%]" marks
# say is done.
step() {
  local text=$1 line shown=""
  shift
  if $terminal; then printf '\r\033[K%s' "$text"; else echo "$text"; fi
  "$@" 2>&1 | tee -a "$log" | while IFS= read -r line; do
    if $terminal && [[ $line =~ ^\[\ *([0-9]+)%\] && ${BASH_REMATCH[1]} != "$shown" ]]; then
      shown=${BASH_REMATCH[1]}
      printf '\r\033[K%s: %s%%' "$text" "$shown"
    fi
  done
}
build_failed() {
  if $terminal; then printf '\r\033[K'; fi
  cat "$log"
  echo "The build failed; its output is above and in $log." >&2
  exit 1
}

step "Configuring the build in build/" cmake -S . -B build -DVORLANE_WERROR=ON || build_failed
step "Building the desktop program" cmake --build build -j"$(nproc)" --target vorlane || build_failed
step "Building the command-line tool" cmake --build build -j"$(nproc)" --target vorlane-scan || build_failed
step "Building the example writer" cmake --build build -j"$(nproc)" --target vorlane-make-examples ||
  build_failed
if $terminal; then printf '\r\033[K'; fi
echo "Built build/vorlane and build/vorlane-scan"

build/vorlane-make-examples build/example
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  echo "Starting build/vorlane; the example list is build/example/list.txt"
  exec build/vorlane
fi
echo "No display found, so the desktop program cannot open its window."
echo "Running the command-line tool on the bundled example instead:"
build/vorlane-scan build/example/list.txt EDDF 1
