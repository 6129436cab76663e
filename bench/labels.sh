#!/usr/bin/env bash
# What labels cost: vorlane-scan with --json (every hit labelled, the
# structure of every file with hits read once) against the same run
# without, whole process, on warm files:
#  - the 1 GiB corpora of random and BGL-like bytes and the 4,000 files of
#    bench/make_corpora.cpp, EDDF at tolerance 1;
#  - an airport file that stores EDDF 5,046 times (vorlane-bench-airport),
#    also counting the reads that labelling all of its hits takes (strace).
# Each pair runs interleaved, BENCH_ROUNDS times (21); the table gives the
# medians, the median of the rounds' ratios and the spread of those ratios
# (from the fastest to the slowest round), which tells how noisy the machine
# was.
#
#   VORLANE_BENCH_DIR  where the corpora are (built on first use; /tmp/vorlane-bench)
#   BENCH_ROUNDS       runs per measurement (21)
#   BUILD_DIR          the build folder (build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
dir=${VORLANE_BENCH_DIR:-/tmp/vorlane-bench}
rounds=${BENCH_ROUNDS:-21}
build=${BUILD_DIR:-build}

tools/setup.sh --only time strace
cmake -S . -B "$build" -DVORLANE_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target vorlane-scan vorlane-bench-corpora vorlane-bench-airport >/dev/null
"$repo/$build/vorlane-bench-corpora" "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/measure.sh"
source "$repo/bench/pairs.sh"

scan=$repo/$build/vorlane-scan
"$repo/$build/vorlane-bench-airport" "$work/airport.bgl"
printf 'airport.bgl' >"$work/airport.txt"
declare -A list=([random]="$dir/random.txt" [bgl]="$dir/bgl.txt" [many]="$dir/many/list.txt" [airport]="$work/airport.txt")
declare -A name=([random]="one file of random bytes, 1 GiB" [bgl]="one file of BGL-like bytes, 1 GiB"
  [many]="4,000 BGL-like files, 1 GiB" [airport]="an airport file storing EDDF 5,046 times, 158 KiB")
corpora=(random bgl many airport)

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
  "Linux $(uname -r); load average $(cut -d' ' -f1-3 /proc/loadavg) at the start. $rounds interleaved rounds."
echo
for corpus in "${corpora[@]}"; do
  # Warms the page cache: every file that the list names.
  "$scan" -q -o "$work" "${list[$corpus]}" EDDF 1 || true
  measure "$corpus/plain=$scan -q -o '$work' '${list[$corpus]}' EDDF 1" \
    "$corpus/json=$scan -q --json -o '$work' '${list[$corpus]}' EDDF 1 >'$work/json.txt'"
done
echo "### Labels: \`--json\` against the same run without, EDDF, tolerance 1, whole process"
echo
echo "| corpus | hits labelled | without ms | \`--json\` ms | median of the rounds' ratios | fastest to slowest round |"
echo "|---|---|---|---|---|---|"
for corpus in "${corpora[@]}"; do
  "$scan" -q --json -o "$work" "${list[$corpus]}" EDDF 1 >"$work/json.txt" || true
  hits=$(grep -c '"position"' "$work/json.txt" || true)
  echo "| ${name[$corpus]} | $hits | $(ms "$corpus/plain") | $(ms "$corpus/json") |" \
    "$(pair_ratios "$corpus/json" "$corpus/plain") |"
done
echo

# The reads: the scan's own, and what labelling every hit of the airport file adds.
reads() { strace -f -e trace=pread64 "$@" 2>&1 >/dev/null | grep -c '^\(\[pid *[0-9]*\] \)\?pread64(' || true; }
plain=$(reads "$scan" -q -o "$work" "$work/airport.txt" EDDF 1)
labelled=$(reads "$scan" -q --json -o "$work" "$work/airport.txt" EDDF 1)
echo "Reads of \`pread\` for the airport file: $plain without labels (the list, the file), $labelled with" \
  "($((labelled - plain)) to label its $(grep -c '"position"' "$work/json.txt") hits, each at most 64 KiB)."
