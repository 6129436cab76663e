#!/usr/bin/env bash
# Benchmarks the search for several codes in one pass, and the match modes,
# on the 1 GiB corpora of random and BGL-like bytes that bench/run.sh builds,
# and prints Markdown tables:
#  - every kernel alone, from memory, for 1, 8 and 64 random four-letter
#    codes at tolerances 0, 1 and 9 and in the ident and airport modes (GB/s,
#    medians of interleaved rounds), and the modes' time as a ratio to the
#    tolerance search of the same codes;
#  - each warm 1 GiB file read whole on one thread and searched for 1 and 8
#    of those codes at tolerance 1 and in the ident and airport modes, with
#    the default kernel, as ratios to the tolerance search, interleaved with
#    cat;
#  - vorlane-scan on each 1 GiB file, warm in the page cache, for 1, 8 and
#    64 of those codes at tolerance 1 (--codes-from), with the default kernel
#    and threads, as ratios to the one-code scan and to cat of the same
#    file, all interleaved;
#  - with BENCH_BASELINE=<git revision>, the one-code scan of vorlane-scan
#    built from that revision against this one's, interleaved with cat.
#
#   VORLANE_BENCH_DIR  where the corpora are (built on first use; /tmp/vorlane-bench)
#   BENCH_ROUNDS       runs per measurement (5)
#   BUILD_DIR          the build folder (build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
dir=${VORLANE_BENCH_DIR:-/tmp/vorlane-bench}
rounds=${BENCH_ROUNDS:-5}
build=${BUILD_DIR:-build}
baseline=${BENCH_BASELINE:-}

tools/setup.sh time
BUILD_DIR=$build tools/build.sh >/dev/null
"$repo/$build/vorlane-bench-corpora" "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/measure.sh"

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores, Linux $(uname -r)." \
  "Medians of $rounds rounds."
echo

# --- the kernels alone ----------------------------------------------------------
echo "### The kernels alone, from memory (32 MiB of each corpus in 256 KiB blocks), GB/s"
echo
"$repo/$build/vorlane-bench-kernels" "$dir/random.bin" "$dir/bgl.bgl" 32 "$rounds"
echo

# --- whole files ----------------------------------------------------------------
scan=$repo/$build/vorlane-scan
declare -A corpus_file=([random]=random.bin [bgl]=bgl.bgl)
codes=(1 8 64)
for n in "${codes[@]}"; do "$repo/$build/vorlane-bench-codes" "$n" >"$work/codes$n.txt"; done
for corpus in random bgl; do
  file=$dir/${corpus_file[$corpus]}
  printf '%s' "$file" >"$work/$corpus.txt"
  cat "$file" >/dev/null  # warm the page cache
  runs=("$corpus/cat=cat '$file'")
  for n in "${codes[@]}"; do runs+=("$corpus/$n=$scan -q -o '$work' --codes-from '$work/codes$n.txt' -t 1 '$work/$corpus.txt'"); done
  measure "${runs[@]}"
done
echo "### Whole-process scan of one warm 1 GiB file, tolerance 1, default kernel"
echo
echo "| corpus | codes | ms | ratio to one code | ratio to cat | GB/s |"
echo "|---|---|---|---|---|---|"
for corpus in random bgl; do
  bytes=$(size_of "$dir/${corpus_file[$corpus]}")
  echo "| $corpus | cat | $(ms $corpus/cat) | – | 1.00 | $(gbps $corpus/cat "$bytes") |"
  for n in "${codes[@]}"; do
    echo "| $corpus | $n | $(ms $corpus/$n) | $(ratio $corpus/$n $corpus/1) | $(ratio $corpus/$n $corpus/cat) | $(gbps $corpus/$n "$bytes") |"
  done
done
echo

# --- the modes on whole files ----------------------------------------------------
modes=$repo/$build/vorlane-bench-modes
for corpus in random bgl; do
  file=$dir/${corpus_file[$corpus]}
  runs=("modes/$corpus/cat=cat '$file'")
  for n in 1 8; do
    for mode in tolerance ident airport; do runs+=("modes/$corpus/$n/$mode=$modes '$file' $n $mode 1"); done
  done
  measure "${runs[@]}"
done
echo "### One warm 1 GiB file read whole on one thread: the modes against the tolerance search (tolerance 1), default kernel"
echo
echo "| corpus | codes | cat ms | tolerance ms | ident ms | airport ms | ident / tolerance | airport / tolerance |"
echo "|---|---|---|---|---|---|---|---|"
for corpus in random bgl; do
  for n in 1 8; do
    label=modes/$corpus/$n
    echo "| $corpus | $n | $(ms modes/$corpus/cat) | $(ms $label/tolerance) | $(ms $label/ident) | $(ms $label/airport) |" \
      "$(ratio $label/ident $label/tolerance) | $(ratio $label/airport $label/tolerance) |"
  done
done
echo

# --- one code, before and after -------------------------------------------------
if [[ -n $baseline ]]; then
  mkdir -p "$work/baseline"
  git archive "$baseline" | tar -x -C "$work/baseline"
  cmake -S "$work/baseline" -B "$work/baseline/build" -DVORLANE_TESTS=OFF >/dev/null
  cmake --build "$work/baseline/build" -j"$(nproc)" --target vorlane-scan >/dev/null
  before=$work/baseline/build/vorlane-scan
  after=$repo/$build/vorlane-scan
  for corpus in random bgl; do
    runs=("$corpus/cat=cat '$dir/${corpus_file[$corpus]}'")
    for code in EDDF KPDX A; do
      runs+=("$corpus/$code/before=$before '$dir/$corpus.txt' $code 1" "$corpus/$code/after=$after '$dir/$corpus.txt' $code 1")
    done
    times[$corpus/cat]=""
    measure "${runs[@]}"
  done
  echo "### One code, tolerance 1: vorlane-scan before ($baseline) and after, whole process"
  echo
  echo "| corpus | code | before ms | after ms | after / before | before / cat | after / cat |"
  echo "|---|---|---|---|---|---|---|"
  for corpus in random bgl; do
    for code in EDDF KPDX A; do
      echo "| $corpus | $code | $(ms $corpus/$code/before) | $(ms $corpus/$code/after) |" \
        "$(ratio $corpus/$code/after $corpus/$code/before) | $(ratio $corpus/$code/before $corpus/cat) |" \
        "$(ratio $corpus/$code/after $corpus/cat) |"
    done
  done
fi
