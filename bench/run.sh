#!/usr/bin/env bash
# Benchmarks vorlane-scan, whole processes on a warm page cache, against the
# floor (cat of the same bytes to /dev/null) and its peers (ripgrep at
# tolerance 0, GNU grep -P at tolerances 1 and 9, each peer's count checked
# against ours), and prints Markdown tables of times, ratios to cat measured
# in the same rounds, throughput and peak resident memory:
#  - one 1 GiB file of random and of BGL-like bytes, with the default threads
#    (each file cut into stretches that every thread searches) and with one;
#  - the kernels, for one code;
#  - the size of the stretches;
#  - 4,000 files of 1 GiB in all, and 1,000 files of 4 KiB;
#  - the worst case for records, and the length of the list.
# Writes a plot of the throughput to bench/throughput.png. The search for
# several codes has its own script, bench/multi_code.sh.
#
#   VORLANE_BENCH_DIR  where the corpora are built on first use (/tmp/vorlane-bench)
#   BENCH_ROUNDS       runs per measurement (3)
#   BUILD_DIR          the build folder (build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
dir=${VORLANE_BENCH_DIR:-/tmp/vorlane-bench}
rounds=${BENCH_ROUNDS:-3}
build=${BUILD_DIR:-build}
plot=${BENCH_PLOT:-$repo/bench/throughput.png}

tools/setup.sh ripgrep grep gnuplot-nox time
BUILD_DIR=$build tools/build.sh >/dev/null
scan=$repo/$build/vorlane-scan
stretches=$repo/$build/vorlane-bench-stretches
"$repo/$build/vorlane-bench-corpora" "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/measure.sh"

kernels=(scalar)
if [[ $(uname -m) == x86_64 ]]; then
  kernels+=(sse2)
  grep -qw avx2 /proc/cpuinfo && kernels+=(avx2)
  grep -qw avx512bw /proc/cpuinfo && grep -qw avx512f /proc/cpuinfo && kernels+=(avx512)
fi
threads=$(($(nproc) < 8 ? $(nproc) : 8))

# --- the peers ------------------------------------------------------------------
# The code's two targets and every value within the tolerance of each, as
# little-endian 4-byte literals written \xHH\xHH\xHH\xHH.
literals() {
  local code=$1 tolerance=$2 ident=0 alphabet=' *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'
  for ((i = 0; i < ${#code}; i++)); do
    local prefix=${alphabet%%"${code:i:1}"*}
    ident=$((ident * 38 + ${#prefix}))
  done
  for target in $((ident << 5)) "$ident"; do
    for ((d = -tolerance; d <= tolerance; d++)); do
      local v=$(((target + d) & 0xFFFFFFFF))
      printf '\\x%02X\\x%02X\\x%02X\\x%02X\n' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24))
    done
  done
}
# ripgrep with one pattern per literal, bytes not Unicode; counts matches.
rg_command() {
  local patterns=""
  for literal in $(literals "$2" "$3"); do patterns+=" -e '$literal'"; done
  echo "rg --no-config --no-unicode -a -U --count-matches$patterns '$1' || [ \$? -eq 1 ]"
}
# GNU grep with the alternation of all literals; counts lines. Its output
# goes to a file: written to /dev/null, grep stops at the first match.
grep_command() {
  local alternation
  alternation=$(literals "$2" "$3" | paste -sd '|')
  echo "LC_ALL=C grep -a -c -P '(?:$alternation)' '$1' >'$work/grep.out' || [ \$? -eq 1 ]"
}
# The number that a command prints, run once outside the timing.
ours() { "$scan" "$1" "$2" "$3" | sed -E 's/.* ([0-9]+) occurrences? of.*/\1/'; }

cat_all() { cat "$dir"/random.bin "$dir"/bgl.bgl "$dir"/zeros*.bin "$dir"/many/*.bgl "$dir"/small/*.bgl >/dev/null; }
cat_all  # warm the page cache

out=$work/table.md
{
  echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
    "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), Linux $(uname -r)," \
    "$(rg --version | head -n 1), $(grep --version | head -n 1)." \
    "Kernels: ${kernels[*]} (the last is the default). Default threads: $threads. Medians of $rounds rounds, warm cache."
  echo
} >"$out"

# --- one file of 1 GiB ------------------------------------------------------------
declare -A corpus_file=([random]=random.bin [bgl]=bgl.bgl) corpus_name=([random]=random [bgl]=BGL-like)
declare -A cases=([random]="EDDF:0 EDDF:1 EDDF:9 KPDX:0 KPDX:1 KPDX:9 A:0 A:9" [bgl]="EDDF:0 EDDF:1 EDDF:9 KPDX:0 KPDX:1 KPDX:9")
: >"$work/plot.dat"
for corpus in random bgl; do
  file=$dir/${corpus_file[$corpus]}
  list=$dir/$corpus.txt
  bytes=$(size_of "$file")
  runs=("$corpus/cat=cat '$file'")
  declare -A peer=() peer_count=() our_count=()
  for c in ${cases[$corpus]}; do
    code=${c%:*} t=${c#*:}
    runs+=("$corpus/$c/scan=$scan '$list' $code $t" "$corpus/$c/one=$scan -j 1 '$list' $code $t")
    our_count[$c]=$(ours "$list" "$code" "$t")
    if ((t == 0)); then
      peer[$c]=ripgrep command=$(rg_command "$file" "$code" 0)
      peer_count[$c]=$(sh -c "$command" | tail -n 1)
    else
      peer[$c]=grep command=$(grep_command "$file" "$code" "$t")
      sh -c "$command"
      peer_count[$c]=$(cat "$work/grep.out")
    fi
    peer_count[$c]=${peer_count[$c]:-0}  # ripgrep prints nothing when nothing matches
    runs+=("$corpus/$c/peer=$command")
  done
  times=()
  measure "${runs[@]}"
  {
    echo "### One file of ${corpus_name[$corpus]} bytes, 1 GiB (cat: $(ms $corpus/cat) ms, $(gbps $corpus/cat "$bytes") GB/s): time as a ratio to cat"
    echo
    echo "| code | tolerance | hits | vorlane-scan | GB/s | \`-j 1\` | peer | peer's count | peer | peer / vorlane-scan | peak RSS MiB |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
    for c in ${cases[$corpus]}; do
      code=${c%:*} t=${c#*:}
      if [[ ${peer_count[$c]} == "${our_count[$c]}" ]]; then
        peer_ratio=$(ratio "$corpus/$c/peer" $corpus/cat) peer_speed=$(ratio "$corpus/$c/peer" "$corpus/$c/scan")
      else
        peer_ratio="(count differs)" peer_speed="–"
      fi
      echo "| $code | $t | ${our_count[$c]} | $(ratio "$corpus/$c/scan" $corpus/cat) | $(gbps "$corpus/$c/scan" "$bytes") |" \
        "$(ratio "$corpus/$c/one" $corpus/cat) | ${peer[$c]} | ${peer_count[$c]} | $peer_ratio | $peer_speed | $(peak_mib "$corpus/$c/scan") |"
    done
    echo
  } >>"$out"
  echo "$corpus cat $(gbps $corpus/cat "$bytes")" >>"$work/plot.dat"
  echo "$corpus default $(gbps "$corpus/EDDF:1/scan" "$bytes")" >>"$work/plot.dat"
  echo "$corpus one $(gbps "$corpus/EDDF:1/one" "$bytes")" >>"$work/plot.dat"
done

# --- the kernels ------------------------------------------------------------------
runs=()
for corpus in random bgl; do
  runs+=("$corpus/cat=cat '$dir/${corpus_file[$corpus]}'")
  for k in "${kernels[@]}"; do runs+=("$corpus/kernel/$k=VORLANE_KERNEL=$k $scan '$dir/$corpus.txt' EDDF 1"); done
done
times=()
measure "${runs[@]}"
{
  echo "### The kernels: EDDF, tolerance 1, default threads, time as a ratio to cat"
  echo
  header="| corpus |" rule="|---|"
  for k in "${kernels[@]}"; do header+=" $k |" rule+="---|"; done
  echo "$header"
  echo "$rule"
  for corpus in random bgl; do
    row="| ${corpus_name[$corpus]} |"
    for k in "${kernels[@]}"; do row+=" $(ratio "$corpus/kernel/$k" $corpus/cat) |"; done
    echo "$row"
  done
  echo
} >>"$out"

# --- the size of the stretches ---------------------------------------------------
sizes=(1 4 16 64)
runs=()
for corpus in random bgl; do
  file=$dir/${corpus_file[$corpus]}
  runs+=("$corpus/cat=cat '$file'")
  for mib in "${sizes[@]}"; do runs+=("$corpus/stretch/$mib=cd '$work' && $stretches '$file' EDDF 1 $((mib << 20)) $threads"); done
  runs+=("$corpus/stretch/whole=cd '$work' && $stretches '$file' EDDF 1 $((1 << 40)) $threads")
done
times=()
measure "${runs[@]}"
{
  echo "### The size of the stretches: EDDF, tolerance 1, $threads threads, time as a ratio to cat"
  echo
  header="| corpus |" rule="|---|"
  for mib in "${sizes[@]}"; do header+=" $mib MiB |" rule+="---|"; done
  echo "$header one stretch |"
  echo "$rule---|"
  for corpus in random bgl; do
    row="| ${corpus_name[$corpus]} |"
    for mib in "${sizes[@]}"; do row+=" $(ratio "$corpus/stretch/$mib" $corpus/cat) |"; done
    echo "$row $(ratio "$corpus/stretch/whole" $corpus/cat) |"
  done
  echo
} >>"$out"

# --- many files, and many small ones ----------------------------------------------
{
  echo "### Many files, EDDF, tolerance 1"
  echo
  echo "| corpus | run | ms | ratio to cat | GB/s | peak RSS MiB |"
  echo "|---|---|---|---|---|---|"
} >>"$out"
for set in many small; do
  files=$(ls "$dir/$set"/*.bgl | wc -l)
  set_bytes=$(size_of "$dir/$set"/*.bgl)
  runs=("$set/cat=cat '$dir/$set'/*.bgl" "$set/scan=$scan '$dir/$set/list.txt' EDDF 1" "$set/one=$scan -j 1 '$dir/$set/list.txt' EDDF 1")
  times=()
  measure "${runs[@]}"
  name="$files files, $((set_bytes >> 20)) MiB"
  ((set_bytes < 64 << 20)) && name="$files files, $((set_bytes >> 10)) KiB"
  {
    echo "| $name | cat | $(ms $set/cat) | 1.00 | $(gbps $set/cat "$set_bytes") | $(peak_mib $set/cat) |"
    echo "| | vorlane-scan, $threads threads | $(ms $set/scan) | $(ratio $set/scan $set/cat) | $(gbps $set/scan "$set_bytes") | $(peak_mib $set/scan) |"
    echo "| | vorlane-scan \`-j 1\` | $(ms $set/one) | $(ratio $set/one $set/cat) | $(gbps $set/one "$set_bytes") | $(peak_mib $set/one) |"
  } >>"$out"
  [[ $set == many ]] && echo "many default $(gbps many/scan "$set_bytes")" >>"$work/plot.dat" &&
    echo "many cat $(gbps many/cat "$set_bytes")" >>"$work/plot.dat" && echo "many one $(gbps many/one "$set_bytes")" >>"$work/plot.dat"
done
echo >>"$out"

# --- worst case and list length -----------------------------------------------
measure --once "zeros4=$scan '$dir/zeros4.txt' '' 0" "zeros16=$scan '$dir/zeros16.txt' '' 0"
rm -f "$dir/.txt"  # the empty code's result file: 2 GiB of records
measure "missing10k=$scan '$dir/missing10k.txt' EDDF 1" "missing100k=$scan '$dir/missing100k.txt' EDDF 1"
{
  echo "### Worst case: zero bytes, the empty code, tolerance 0 (two records per offset, each its own write)"
  echo
  echo "| file | ms | records | records per second | peak RSS MiB |"
  echo "|---|---|---|---|---|"
  for mib in 4 16; do
    records=$((2 * ((mib << 20) - 3)))
    echo "| $mib MiB | $(ms zeros$mib) | $records | $(awk -v r=$records -v us="$(median zeros$mib)" 'BEGIN {printf "%.0f", r / us * 1e6}') | $(peak_mib zeros$mib) |"
  done
  echo
  echo "16 MiB against 4 MiB: $(ratio zeros16 zeros4) x the time (linear: 4)."
  echo
  echo "### List length: entries that name no file"
  echo
  echo "| entries | ms | peak RSS MiB |"
  echo "|---|---|---|"
  echo "| 10,000 | $(ms missing10k) | $(peak_mib missing10k) |"
  echo "| 100,000 | $(ms missing100k) | $(peak_mib missing100k) |"
  echo
  echo "100,000 entries against 10,000: $(ratio missing100k missing10k) x the time (linear: 10)."
} >>"$out"

cat "$out"

# --- plot -------------------------------------------------------------------
{
  echo "set terminal pngcairo size 900,500 noenhanced"
  echo "set output '$plot'"
  echo "set title 'Throughput, warm cache, code EDDF, tolerance 1; cat is the floor'"
  echo "set ylabel 'GB/s'"
  echo "set style data histogram"
  echo "set style histogram cluster gap 1"
  echo "set style fill solid border -1"
  echo "set key outside bottom center horizontal"
  echo "set grid ytics"
  echo "set yrange [0:*]"
  echo "plot '$work/plot-cat.dat' using 2:xtic(1) title 'cat', '$work/plot-default.dat' using 2:xtic(1) title 'vorlane-scan, $threads threads', '$work/plot-one.dat' using 2:xtic(1) title 'vorlane-scan -j 1'"
} >"$work/plot.gp"
for impl in cat default one; do
  for corpus in random bgl many; do
    value=$(awk -v c=$corpus -v i="$impl" '$1 == c && $2 == i {print $3}' "$work/plot.dat")
    label=$corpus
    [[ $corpus == random ]] && label="1 GiB random"
    [[ $corpus == bgl ]] && label="1 GiB BGL-like"
    [[ $corpus == many ]] && label="4,000 files"
    echo "\"$label\" ${value:-0}"
  done >"$work/plot-$impl.dat"
done
gnuplot "$work/plot.gp"
echo
echo "Plot: $plot"
