#!/usr/bin/env bash
# Writes res/win32/app_icon.ico anew from res/app_icon.xpm; commit both
# together (a test fails while they differ).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DVORLANE_WERROR=ON >/dev/null
cmake --build "$build_dir" --target vorlane-make-windows-icon
"$build_dir/vorlane-make-windows-icon" res/win32/app_icon.ico
