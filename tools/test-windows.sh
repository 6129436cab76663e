#!/usr/bin/env bash
# Builds for Windows x64 with the tests (tools/build-windows.sh --tests),
# checks that the tests refuse to be configured where Wine is missing
# (tools/test-windows-without-wine.sh), and runs the Windows tests under
# Wine, with a private X display (Xvfb) and a private Wine prefix in
# build-windows/wine-prefix (tools/wine-session.sh): the GoogleTest programs,
# the desktop program's tests, its screenshots and its start through CTest;
# then the package vorlane-VERSION-windows-x64.zip, unpacked: vorlane-scan.exe
# end to end, and vorlane.exe's window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-windows.sh --tests
tools/test-windows-without-wine.sh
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

# The package as a Windows user unpacks it: one folder named after the
# program and the version it reports, holding its three files; the README
# with CR LF line ends, the command line end to end, and the desktop
# program's window, opened and closed.
tools/setup.sh --only unzip
version=$("$wine" "$build_dir/vorlane-scan.exe" --version | tr -d '\r' | awk 'NR == 1 { print $2 }')
name=vorlane-$version-windows-x64
unpacked=$build_dir/unpacked
rm -rf "$unpacked"
unzip -q "$build_dir/$name.zip" -d "$unpacked"
contents=$(cd "$unpacked" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
expected="./$name ./$name/README.txt ./$name/vorlane-scan.exe ./$name/vorlane.exe "
if [[ $contents != "$expected" ]]; then
  echo "the package holds: $contents" >&2
  exit 1
fi
if grep -qv $'\r$' "$unpacked/$name/README.txt"; then
  echo "README.txt has a line without CR LF" >&2
  exit 1
fi
WINE=$wine tests/cli_win32/cli_end_to_end.sh "$build_dir" "$unpacked/$name"
"$wine" "$build_dir/vorlane-start-check.exe" "$unpacked/$name/vorlane.exe"
echo "the unpacked vorlane.exe opened its window and closed"
