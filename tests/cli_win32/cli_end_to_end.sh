#!/usr/bin/env bash
# vorlane-scan.exe end to end under Wine, byte for byte: the bundled example,
# a list written by Windows PowerShell 5.1, and what only a POSIX file system
# can put in a Windows folder (links, which Wine shows in place of the files
# they name). Usage: cli_end_to_end.sh BUILD_DIR [PROGRAM_DIR]: the examples
# come from BUILD_DIR's vorlane-make-examples.exe, the program under test is
# PROGRAM_DIR's vorlane-scan.exe (by default BUILD_DIR's; the unpacked
# package's, say). tools/test-windows.sh runs it with WINE and WINEPREFIX
# set.
set -euo pipefail
cd "$(dirname "$0")/../.."
usage="usage: cli_end_to_end.sh BUILD_DIR [PROGRAM_DIR]"
build_dir=$(cd "${1:?$usage}" && pwd)
program_dir=$(cd "${2:-$build_dir}" && pwd)
wine=${WINE:?}

# End to end, byte for byte.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scan() { (cd "$work" && "$wine" "$program_dir/vorlane-scan.exe" "$@"); }
fail() { echo "end to end: $*" >&2; exit 1; }

(cd "$work" && "$wine" "$build_dir/vorlane-make-examples.exe" example)
scan example/list.txt EDDF 1 >"$work/out.txt"
cmp "$work/example/EDDF.txt" examples/expected/EDDF.txt || fail "the example's result differs"
grep -q '^6 entries scanned (2 missing), 13 occurrences of <EDDF> found, result in .*\\example\\EDDF.txt'$'\r''$' "$work/out.txt" ||
  fail "the success line: $(cat "$work/out.txt")"

# No standard output at all: the JSON lines never go into the result file.
# (Wine hands a program whose descriptor 1 is closed a handle that takes no
# writes, which the program reports as output that could not be printed.)
scan --json example/list.txt EDDF 1 >&- 2>/dev/null || true
cmp "$work/example/EDDF.txt" examples/expected/EDDF.txt || fail "with stdout closed, the result differs"

# A list written by Windows PowerShell 5.1: UTF-16 with a byte-order mark.
printf 'example\\scenery\\eddf_airport.bgl' | iconv -f UTF-8 -t UTF-16 >"$work/utf16.txt"
scan utf16.txt EDDF 0 >/dev/null
cmp "$work/EDDF.txt" <(printf '\r\nILS ID EDDF in Runway-record found in file example\\scenery\\eddf_airport.bgl at position 0x100\r\n\r\n\r\n\r\n1 occurences of EDDF found ...\r\n') ||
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
  [[ $status -eq 2 ]] || fail "$code: exit $status, not 2"
  grep -q "could not be written: is a symbolic link or junction" "$work/err.txt" || fail "$code: $(cat "$work/err.txt")"
  [[ -L $work/links/$code.txt ]] || fail "$code: the link is gone"
done
[[ $(cat "$work/links/precious.txt") == "keep me" ]] || fail "written through a link"
[[ ! -e $work/links/outside.txt ]] || fail "a file was made through a dangling link"
echo "end to end under Wine ($program_dir/vorlane-scan.exe): all cases passed"
