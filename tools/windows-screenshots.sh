#!/usr/bin/env bash
# Writes the pictures of the Windows build's six screens and three dialogs
# into ui/screenshots/windows/: builds for Windows (tools/build-windows.sh)
# with the screenshot writer vorlane-screenshots.exe, which drives one
# session of the desktop program under Wine and Xvfb (tools/wine-session.sh)
# and writes BMP pictures, and turns those into PNG with ImageMagick,
# installed when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --only imagemagick
tools/build-windows.sh
build_dir=$PWD/${BUILD_DIR:-build-windows}
cmake --build "$build_dir" -j"$(nproc)" --target vorlane-screenshots
source tools/wine-session.sh
wine_session "$build_dir"

bitmaps=$build_dir/screenshots
rm -rf "$bitmaps"
(cd "$build_dir" && "$wine" vorlane-screenshots.exe screenshots)

pictures=ui/screenshots/windows
mkdir -p "$pictures"
rm -f "$pictures"/*.png
for bitmap in "$bitmaps"/*.bmp; do
  # Without the time of the conversion, so that the same picture makes the
  # same file.
  convert "$bitmap" -strip -define png:exclude-chunks=date,time "$pictures/$(basename "$bitmap" .bmp).png"
done
echo "Wrote $(ls "$pictures"/*.png | wc -l) pictures into $pictures"
