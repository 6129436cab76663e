#!/usr/bin/env bash
# Cross-builds the command line and its tests for Windows x64 into
# build-windows/ and runs them under Wine, in a Wine prefix of their own:
# the GoogleTest programs (the differential test once per kernel, each
# kernel the CPU has), then vorlane-scan end to end on the bundled example
# and on what only a POSIX file system can put in a Windows folder (links,
# which Wine shows in place of the files they name). Installs what it
# needs when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup.sh cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools googletest wine64

build_dir=build-windows
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVORLANE_WERROR=ON \
  -DVORLANE_DESKTOP=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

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

wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$PWD/$build_dir/wine-prefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"

echo "vorlane_tests under Wine"
"$wine" "$build_dir/vorlane_tests.exe" --gtest_brief=1
for kernel in scalar sse2 avx2 avx512; do
  echo "scan_differential_tests under Wine, kernel $kernel"
  VORLANE_KERNEL=$kernel "$wine" "$build_dir/scan_differential_tests.exe" --gtest_brief=1
done

# End to end, byte for byte.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scan() { (cd "$work" && "$wine" "$OLDPWD/$build_dir/vorlane-scan.exe" "$@"); }
fail() { echo "end to end: $*" >&2; exit 1; }

(cd "$work" && "$wine" "$OLDPWD/$build_dir/vorlane-make-examples.exe" example)
scan example/list.txt EDDF 1 >"$work/out.txt"
cmp "$work/example/EDDF.txt" examples/expected/EDDF.txt || fail "the example's result differs"
grep -q '^6 files scanned, 4 occurrences of <EDDF> found, result in .*\\example\\EDDF.txt'$'\r''$' "$work/out.txt" ||
  fail "the success line: $(cat "$work/out.txt")"

# A list written by Windows PowerShell 5.1: UTF-16 with a byte-order mark.
printf 'example\\scenery\\eddf_ils.bgl' | iconv -f UTF-8 -t UTF-16 >"$work/utf16.txt"
scan utf16.txt EDDF 0 >/dev/null
cmp "$work/EDDF.txt" <(printf '\r\nILS ID EDDF in Runway-record found in file example\\scenery\\eddf_ils.bgl at position 0x100\r\n\r\n\r\n\r\n1 occurences of EDDF found ...\r\n') ||
  fail "the UTF-16 list's result differs"

# POSIX links in the result file's place: Wine shows one to a folder as a
# reparse point and one to a file as the file itself; neither is written
# through, and a dangling one leaves nothing behind.
mkdir "$work/links"
printf 'keep me' >"$work/links/precious.txt"
printf 'a.bgl' >"$work/links/list.txt"
ln -s precious.txt "$work/links/EDDF.txt"
ln -s outside.txt "$work/links/KPDX.txt"
ln -s . "$work/links/ZZZZ.txt"
for code in EDDF KPDX ZZZZ; do
  status=0
  scan links/list.txt "$code" >/dev/null 2>"$work/err.txt" || status=$?
  [[ $status -eq 1 ]] || fail "$code: exit $status, not 1"
  grep -q "could not be written: is a symbolic link or junction" "$work/err.txt" || fail "$code: $(cat "$work/err.txt")"
  [[ -L $work/links/$code.txt ]] || fail "$code: the link is gone"
done
[[ $(cat "$work/links/precious.txt") == "keep me" ]] || fail "written through a link"
[[ ! -e $work/links/outside.txt ]] || fail "a file was made through a dangling link"
echo "end to end under Wine: all cases passed"
