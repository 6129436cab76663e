#!/usr/bin/env bash
# What the match modes cost on the command line: vorlane-scan --match ident
# and --match airport against the tolerance search of the same codes, whole
# process, for the first 1 and 8 of the benchmark's random codes
# (vorlane-bench-codes), on the warm 1 GiB files of random and BGL-like
# bytes and on the 4,000 files of bench/make_corpora.cpp. Each search prints
# what it prints by default (the tolerance search writes its result files;
# the others print their listing, into /dev/null), and each again with
# --json. The three run interleaved, BENCH_ROUNDS times (15); the table gives
# each mode's median of the rounds' ratios to the tolerance search and the
# spread of those ratios, which tells how noisy the machine was.
#
#   VORLANE_BENCH_DIR  where the corpora are (built on first use; /tmp/vorlane-bench)
#   BENCH_ROUNDS       runs per measurement (15)
#   BUILD_DIR          the build folder (build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
dir=${VORLANE_BENCH_DIR:-/tmp/vorlane-bench}
rounds=${BENCH_ROUNDS:-15}
build=${BUILD_DIR:-build}

tools/setup.sh --only time
cmake -S . -B "$build" -DVORLANE_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target vorlane-scan vorlane-bench-corpora vorlane-bench-codes >/dev/null
"$repo/$build/vorlane-bench-corpora" "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/measure.sh"
source "$repo/bench/pairs.sh"

scan=$repo/$build/vorlane-scan
declare -A list=([random]="$dir/random.txt" [bgl]="$dir/bgl.txt" [many]="$dir/many/list.txt")
declare -A name=([random]="random, 1 GiB" [bgl]="BGL-like, 1 GiB" [many]="4,000 files, 1 GiB")
corpora=(random bgl many)
for n in 1 8; do "$repo/$build/vorlane-bench-codes" "$n" >"$work/codes$n.txt"; done

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
  "Linux $(uname -r); load average $(cut -d' ' -f1-3 /proc/loadavg) at the start. $rounds interleaved rounds."
echo
for corpus in "${corpora[@]}"; do
  "$scan" -q -o "$work" "${list[$corpus]}" EDDF 1 || true  # warms the page cache
  for n in 1 8; do
    codes="--codes-from '$work/codes$n.txt'"
    measure "$corpus/$n/tolerance=$scan -q -o '$work' $codes -t 1 '${list[$corpus]}'" \
      "$corpus/$n/ident=$scan --match ident $codes '${list[$corpus]}'" \
      "$corpus/$n/airport=$scan --match airport $codes '${list[$corpus]}'"
    measure "$corpus/$n/tolerance-json=$scan -q --json -o '$work' $codes -t 1 '${list[$corpus]}'" \
      "$corpus/$n/ident-json=$scan -q --json --match ident $codes '${list[$corpus]}'" \
      "$corpus/$n/airport-json=$scan -q --json --match airport $codes '${list[$corpus]}'"
  done
done
echo "### The match modes against the tolerance search of the same codes, whole process"
echo
echo "| corpus | codes | output | tolerance ms | ident / tolerance | spread | airport / tolerance | spread |"
echo "|---|---|---|---|---|---|---|---|"
for corpus in "${corpora[@]}"; do
  for n in 1 8; do
    for output in "" -json; do
      label=$corpus/$n
      shown=${output:+JSON lines}
      echo "| ${name[$corpus]} | $n | ${shown:-default} | $(ms "$label/tolerance$output") |" \
        "$(pair_ratios "$label/ident$output" "$label/tolerance$output") |" \
        "$(pair_ratios "$label/airport$output" "$label/tolerance$output") |"
    done
  done
done
