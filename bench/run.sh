#!/usr/bin/env bash
# Benchmarks vorlane-scan, whole processes, against ripgrep searching the
# same bytes (its count checked against ours on every workload) and against
# the floor of reading them (cat; for a cold library, several cats at once),
# and prints Markdown tables of medians of rounds in which every command of a
# table runs in turn, so that the ratios compare runs under the same load:
#  - one 1 GiB file of random and of BGL-like bytes, warm;
#  - the size from which files are mapped, on sets of files of one size;
#  - the kernels, and the size of the stretches;
#  - folders, warm: a library of 5,000 files (3 GiB, sizes from 300 B to
#    300 MB), 4,000 files of 1 GiB in all, 1,000 files of 4 KiB;
#  - the library cold, the page cache dropped before every run (as root);
#  - the system calls per file, and peak memory, private and resident;
#  - the worst case for records, and the length of the list.
# With BENCH_BASELINE, vorlane-scan built from that git revision runs beside
# this one's in every comparison. Writes a plot of the throughput to
# bench/throughput.png. The search for several codes has its own script,
# bench/multi_code.sh.
#
#   VORLANE_BENCH_DIR  where the corpora are built on first use (/tmp/vorlane-bench, about 9 GiB)
#   BENCH_ROUNDS       rounds per table (7)
#   BENCH_BASELINE     a git revision to compare with (none)
#   BUILD_DIR          the build folder (build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
dir=${VORLANE_BENCH_DIR:-/tmp/vorlane-bench}
rounds=${BENCH_ROUNDS:-7}
baseline=${BENCH_BASELINE:-}
build=${BUILD_DIR:-build}
plot=${BENCH_PLOT:-$repo/bench/throughput.png}

tools/setup.sh ripgrep gnuplot-nox time strace
BUILD_DIR=$build tools/build.sh >/dev/null
scan=$repo/$build/vorlane-scan
stretches=$repo/$build/vorlane-bench-stretches
peak=$repo/$build/vorlane-bench-peak
"$repo/$build/vorlane-bench-corpora" "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$repo/bench/measure.sh"
cd "$work"  # where the result files of the runs go

before=""
if [[ -n $baseline ]]; then
  mkdir -p "$work/baseline"
  git -C "$repo" archive "$baseline" | tar -x -C "$work/baseline"
  cmake -S "$work/baseline" -B "$work/baseline/build" -DVORLANE_TESTS=OFF -DVORLANE_DESKTOP=OFF >/dev/null
  cmake --build "$work/baseline/build" -j"$(nproc)" --target vorlane-scan >/dev/null
  before=$work/baseline/build/vorlane-scan
fi

kernels=(scalar)
if [[ $(uname -m) == x86_64 ]]; then
  kernels+=(sse2)
  grep -qw avx2 /proc/cpuinfo && kernels+=(avx2)
  grep -qw avx512bw /proc/cpuinfo && grep -qw avx512f /proc/cpuinfo && kernels+=(avx512)
fi
threads=$(($(nproc) < 8 ? $(nproc) : 8))

# --- the peer ---------------------------------------------------------------------
# ripgrep with one pattern per run of values that share their upper three
# bytes: every value within the tolerance of either target, little-endian,
# as bytes (\xHH, kept single-quoted all the way to ripgrep). Literals alone
# would do at tolerance 0, but ripgrep 13 takes 28 literals and more for a
# pattern that matches everywhere.
patterns() {
  local code=$1 tolerance=$2 ident=0 alphabet=' *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'
  for ((i = 0; i < ${#code}; i++)); do
    local prefix=${alphabet%%"${code:i:1}"*}
    ident=$((ident * 38 + ${#prefix}))
  done
  for target in $((ident << 5)) "$ident"; do
    local first=-1 last=-1 upper=-1
    for ((d = -tolerance; d <= tolerance + 1; d++)); do
      local v=$(((target + d) & 0xFFFFFFFF)) u=-2
      ((d <= tolerance)) && u=$((v >> 8))
      if ((u != upper)); then
        if ((upper >= 0)); then
          local low
          if ((first == last)); then printf -v low '\\x%02X' "$first"; else printf -v low '[\\x%02X-\\x%02X]' "$first" "$last"; fi
          printf '%s\\x%02X\\x%02X\\x%02X\n' "$low" $((upper & 255)) $((upper >> 8 & 255)) $((upper >> 16))
        fi
        upper=$u first=$((v & 255))
      fi
      last=$((v & 255))
    done
  done | sort -u
}
rg_command() {  # PATH CODE TOLERANCE [rg options]
  local path=$1 code=$2 tolerance=$3 command="rg --no-config --no-unicode -a -U --count-matches ${4:-}"
  for pattern in $(patterns "$code" "$tolerance"); do command+=" -e '$pattern'"; done
  echo "$command '$path' || [ \$? -eq 1 ]"
}
# What ripgrep counts: one number for a file, one per file for a folder.
rg_count() { sh -c "$(rg_command "$@")" | awk -F: '{s += $NF} END {print s + 0}'; }
# What vorlane-scan counts (exit status 1: it found nothing).
our_count() { { "$scan" -o "$work" "$@" || [[ $? -eq 1 ]]; } | sed -E 's/.* ([0-9]+) occurrences? of.*/\1/'; }
# A count checked against ours, or what it is and that it differs.
checked() { if [[ $1 == "$2" ]]; then echo "$1"; else echo "$1 (ours: $2)"; fi; }
agrees() { [[ $1 == "$2" ]]; }

{
  echo "Machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores," \
    "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), Linux $(uname -r)," \
    "$(rg --version | head -n 1). Kernels: ${kernels[*]} (the last is the default). Default threads: $threads." \
    "Medians of $rounds rounds; load average $(cut -d ' ' -f 1-3 /proc/loadavg) at the start."
  echo
} >"$work/table.md"
out=$work/table.md

# --- one file of 1 GiB ------------------------------------------------------------
declare -A corpus_file=([random]=random.bin [bgl]=bgl.bgl) corpus_name=([random]=random [bgl]=BGL-like)
declare -A cases=([random]="EDDF:0 EDDF:1 EDDF:9 KPDX:0 A:0" [bgl]="EDDF:0 EDDF:1 EDDF:9 KPDX:0 KPDX:1")
: >"$work/plot.dat"
for corpus in random bgl; do
  file=$dir/${corpus_file[$corpus]}
  list=$dir/$corpus.txt
  bytes=$(size_of "$file")
  cat "$file" >/dev/null  # warm the page cache
  runs=("$corpus/cat=cat '$file'")
  declare -A peer_count=() our=()
  for c in ${cases[$corpus]}; do
    code=${c%:*} t=${c#*:}
    our[$c]=$(our_count "$list" "$code" "$t")
    peer_count[$c]=$(rg_count "$file" "$code" "$t")
    runs+=("$corpus/$c/scan=$scan -q '$list' $code $t" "$corpus/$c/one=$scan -q -j 1 '$list' $code $t")
    [[ -n $before ]] && runs+=("$corpus/$c/before=$before -q '$list' $code $t")
    runs+=("$corpus/$c/rg=$(rg_command "$file" "$code" "$t")")
  done
  times=()
  measure "${runs[@]}"
  {
    echo "### One warm file of ${corpus_name[$corpus]} bytes, 1 GiB (cat: $(ms $corpus/cat) ms, $(gbps $corpus/cat "$bytes") GB/s)"
    echo
    header="| code | tolerance | hits | vorlane-scan ms | GB/s | user s | sys s | \`-j 1\` ms"
    rule="|---|---|---|---|---|---|---|---"
    [[ -n $before ]] && header+=" | before ms | before / now" rule+="|---|---"
    echo "$header | ripgrep ms | ripgrep's count | ripgrep / vorlane-scan (spread) |"
    echo "$rule|---|---|---|"
    for c in ${cases[$corpus]}; do
      code=${c%:*} t=${c#*:} l=$corpus/$c
      row="| $code | $t | ${our[$c]} | $(ms $l/scan) | $(gbps $l/scan "$bytes") | $(cpu_s $l/scan user) | $(cpu_s $l/scan sys) | $(ms $l/one)"
      [[ -n $before ]] && row+=" | $(ms $l/before) | $(pair_ratio $l/before $l/scan)"
      peer="–"
      agrees "${peer_count[$c]}" "${our[$c]}" && peer="$(pair_ratio $l/rg $l/scan) ($(pair_spread $l/rg $l/scan))"
      echo "$row | $(ms $l/rg) | $(checked "${peer_count[$c]}" "${our[$c]}") | $peer |"
    done
    echo
  } >>"$out"
  echo "$corpus cat $(gbps $corpus/cat "$bytes")" >>"$work/plot.dat"
  echo "$corpus scan $(gbps "$corpus/EDDF:0/scan" "$bytes")" >>"$work/plot.dat"
  echo "$corpus rg $(gbps "$corpus/EDDF:0/rg" "$bytes")" >>"$work/plot.dat"
done

# --- the size from which files are mapped ------------------------------------------
sizes=(64 128 256 1024 4096 16384)
runs=()
for kib in "${sizes[@]}"; do
  list=$dir/sizes/${kib}k/list.txt
  cat "$dir/sizes/${kib}k"/*.bgl >/dev/null
  runs+=("size/$kib/read=$stretches '$list' EDDF 1 $((16 << 20)) $threads $((1 << 50))")
  runs+=("size/$kib/map=$stretches '$list' EDDF 1 $((16 << 20)) $threads 0")
done
times=()
measure "${runs[@]}"
{
  echo "### Mapped or read: 256 MiB of files of one size, warm, EDDF, tolerance 1, $threads threads"
  echo
  echo "| file size | files | read ms | mapped ms | mapped / read (spread) |"
  echo "|---|---|---|---|---|"
  for kib in "${sizes[@]}"; do
    echo "| $kib KiB | $((262144 / kib)) | $(ms size/$kib/read) | $(ms size/$kib/map) |" \
      "$(pair_ratio size/$kib/map size/$kib/read) ($(pair_spread size/$kib/map size/$kib/read)) |"
  done
  echo
} >>"$out"

# --- the kernels ------------------------------------------------------------------
runs=()
for corpus in random bgl; do
  runs+=("$corpus/cat=cat '$dir/${corpus_file[$corpus]}'")
  for k in "${kernels[@]}"; do runs+=("$corpus/kernel/$k=VORLANE_KERNEL=$k $scan -q '$dir/$corpus.txt' EDDF 1"); done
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
    for k in "${kernels[@]}"; do row+=" $(pair_ratio "$corpus/kernel/$k" $corpus/cat) |"; done
    echo "$row"
  done
  echo
} >>"$out"

# --- the size of the stretches ---------------------------------------------------
mibs=(1 4 16 64)
runs=()
for corpus in random bgl; do
  runs+=("$corpus/cat=cat '$dir/${corpus_file[$corpus]}'")
  for mib in "${mibs[@]}"; do runs+=("$corpus/stretch/$mib=$stretches '$dir/$corpus.txt' EDDF 1 $((mib << 20)) $threads"); done
  runs+=("$corpus/stretch/whole=$stretches '$dir/$corpus.txt' EDDF 1 $((1 << 40)) $threads")
done
times=()
measure "${runs[@]}"
{
  echo "### The size of the stretches: EDDF, tolerance 1, $threads threads, time as a ratio to cat"
  echo
  header="| corpus |" rule="|---|"
  for mib in "${mibs[@]}"; do header+=" $mib MiB |" rule+="---|"; done
  echo "$header one stretch |"
  echo "$rule---|"
  for corpus in random bgl; do
    row="| ${corpus_name[$corpus]} |"
    for mib in "${mibs[@]}"; do row+=" $(pair_ratio "$corpus/stretch/$mib" $corpus/cat) |"; done
    echo "$row $(pair_ratio "$corpus/stretch/whole" $corpus/cat) |"
  done
  echo
} >>"$out"

# --- folders, warm ------------------------------------------------------------------
declare -A folder_name=([library]="the library: 5,000 files" [many]="4,000 files" [small]="1,000 files of 4 KiB")
{
  echo "### Folders, warm, EDDF, tolerance 0"
  echo
  header="| folder | MiB | hits | cat ms | vorlane-scan ms | user s | sys s | \`-j 1\` ms"
  rule="|---|---|---|---|---|---|---|---"
  [[ -n $before ]] && header+=" | before ms | before / now" rule+="|---|---"
  echo "$header | ripgrep ms | ripgrep's count | ripgrep / vorlane-scan (spread) | vorlane-scan / cat |"
  echo "$rule|---|---|---|---|"
} >>"$out"
for set in library many small; do
  folder=$dir/$set
  find "$folder" -type f -name '*.bgl' | sort >"$work/$set.files"
  set_bytes=$(size_of "$folder")
  xargs cat <"$work/$set.files" >/dev/null
  ours=$(our_count "$folder" EDDF 0)
  theirs=$(rg_count "$folder" EDDF 0 -uuu)
  runs=("$set/cat=xargs cat <'$work/$set.files'" "$set/scan=$scan -q '$folder' EDDF 0" "$set/one=$scan -q -j 1 '$folder' EDDF 0")
  [[ -n $before ]] && runs+=("$set/before=$before -q '$folder' EDDF 0")
  runs+=("$set/rg=$(rg_command "$folder" EDDF 0 -uuu)")
  times=()
  measure "${runs[@]}"
  row="| ${folder_name[$set]} | $((set_bytes >> 20)) | $ours | $(ms $set/cat) | $(ms $set/scan) | $(cpu_s $set/scan user) | $(cpu_s $set/scan sys) | $(ms $set/one)"
  [[ -n $before ]] && row+=" | $(ms $set/before) | $(pair_ratio $set/before $set/scan)"
  peer="–"
  agrees "$theirs" "$ours" && peer="$(pair_ratio $set/rg $set/scan) ($(pair_spread $set/rg $set/scan))"
  echo "$row | $(ms $set/rg) | $(checked "$theirs" "$ours") | $peer | $(pair_ratio $set/scan $set/cat) |" >>"$out"
  [[ $set == library ]] && {
    echo "library cat $(gbps library/cat "$set_bytes")"
    echo "library scan $(gbps library/scan "$set_bytes")"
    echo "library rg $(gbps library/rg "$set_bytes")"
  } >>"$work/plot.dat"
done
echo >>"$out"

# --- the library, cold --------------------------------------------------------------
if can_drop_caches; then
  folder=$dir/library
  readers=(1 4 8 16)
  runs=("cold/scan=$scan -q '$folder' EDDF 0" "cold/one=$scan -q -j 1 '$folder' EDDF 0")
  [[ -n $before ]] && runs+=("cold/before=$before -q '$folder' EDDF 0")
  runs+=("cold/rg=$(rg_command "$folder" EDDF 0 -uuu)")
  for n in "${readers[@]}"; do runs+=("cold/cat$n=xargs -P $n -n 20 cat <'$work/library.files'"); done
  times=()
  measure --cold "${runs[@]}"
  fastest=cold/cat1
  for n in "${readers[@]}"; do
    (($(median cold/cat$n) < $(median $fastest))) && fastest=cold/cat$n
  done
  {
    echo "### The library, cold (the page cache dropped before every run), EDDF, tolerance 0"
    echo
    echo "| run | ms | user s | sys s | ratio to the fastest reader (spread) |"
    echo "|---|---|---|---|---|"
    labels=(cold/scan cold/one)
    [[ -n $before ]] && labels+=(cold/before)
    labels+=(cold/rg)
    for n in "${readers[@]}"; do labels+=(cold/cat$n); done
    declare -A run_name=([cold/scan]="vorlane-scan" [cold/one]="vorlane-scan \`-j 1\`" [cold/before]="vorlane-scan before"
      [cold/rg]="ripgrep" [cold/cat1]="cat, one after another" [cold/cat4]="4 cats at once" [cold/cat8]="8 cats at once"
      [cold/cat16]="16 cats at once")
    for l in "${labels[@]}"; do
      echo "| ${run_name[$l]} | $(ms $l) | $(cpu_s $l user) | $(cpu_s $l sys) | $(pair_ratio $l $fastest) ($(pair_spread $l $fastest)) |"
    done
    echo
  } >>"$out"
else
  echo "(The library cold: not measured, since only root may drop the page cache.)" >>"$out"
  echo >>"$out"
fi

# --- system calls per file ---------------------------------------------------------
calls() {  # PROGRAM: the calls of a warm scan of the library, per file
  strace -c -f -o "$work/strace" "$1" -q "$dir/library" EDDF 0 >/dev/null || true
  awk -v files="$(wc -l <"$work/library.files")" '$4 ~ /^[0-9]+$/ && $NF ~ /^[a-z_0-9]+$/ {print $NF, $4 / files}' \
    "$work/strace" | awk '!seen[$1]++'
}
{
  echo "### System calls per file, warm library, from \`strace -c -f\`"
  echo
  calls "$scan" >"$work/calls.now"
  [[ -n $before ]] && calls "$before" >"$work/calls.before"
  [[ -n $before ]] && echo "| call | before | now |" && echo "|---|---|---|"
  [[ -z $before ]] && echo "| call | now |" && echo "|---|---|"
  for call in newfstatat fstat openat fadvise64 pread64 read mmap munmap close futex flock total; do
    now=$(awk -v c=$call '$1 == c {printf "%.2f", $2}' "$work/calls.now")
    [[ $call == total ]] && now=$(awk '$1 != "total" {s += $2} END {printf "%.2f", s}' "$work/calls.now")
    if [[ -n $before ]]; then
      was=$(awk -v c=$call '$1 == c {printf "%.2f", $2}' "$work/calls.before")
      [[ $call == total ]] && was=$(awk '$1 != "total" {s += $2} END {printf "%.2f", s}' "$work/calls.before")
      echo "| $call | ${was:-0} | ${now:-0} |"
    else
      echo "| $call | ${now:-0} |"
    fi
  done
  echo
} >>"$out"

# --- peak memory -------------------------------------------------------------------
"$repo/$build/vorlane-bench-codes" 64 >"$work/codes64.txt"
memory() {  # PROGRAM ARGS...: the median of 3 runs' peak private and resident KiB
  for r in 1 2 3; do "$peak" "$@" || true; done | sort -n | sed -n 2p
}
{
  echo "### Peak memory, MiB: private (heap and stacks) / resident (with the pages of mapped files)"
  echo
  echo "| corpus | build | \`-j 1\`, 1 code | \`-j 2\`, 1 code | \`-j 2\`, 64 codes | \`-j 64\`, 1 code | \`-j 64\`, 64 codes |"
  echo "|---|---|---|---|---|---|---|"
  builds=(now)
  [[ -n $before ]] && builds+=(before)
  for corpus in random library; do
    target=$dir/random.txt
    [[ $corpus == library ]] && target=$dir/library
    for b in "${builds[@]}"; do
      program=$scan
      [[ $b == before ]] && program=$before
      row="| $corpus | $b |"
      for config in "1 one" "2 one" "2 all" "64 one" "64 all"; do
        read -r j codes <<<"$config"
        args=(-q -o "$work" -j "$j" -t 1)
        if [[ $codes == one ]]; then args+=(-e EDDF); else args+=(--codes-from "$work/codes64.txt"); fi
        read -r private resident <<<"$(memory "$program" "${args[@]}" "$target")"
        row+=" $(awk -v p="$private" -v r="$resident" 'BEGIN {printf "%.1f / %.1f", p / 1024, r / 1024}') |"
      done
      echo "$row"
    done
  done
  echo
} >>"$out"

# --- worst case and list length -----------------------------------------------
times=()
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
  echo
  echo "Load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)."
} >>"$out"

cat "$out"

# --- plot -------------------------------------------------------------------
{
  echo "set terminal pngcairo size 900,500 noenhanced"
  echo "set output '$plot'"
  echo "set title 'Throughput, warm cache, code EDDF, tolerance 0; cat reads the bytes and does nothing else'"
  echo "set ylabel 'GB/s'"
  echo "set style data histogram"
  echo "set style histogram cluster gap 1"
  echo "set style fill solid border -1"
  echo "set key outside bottom center horizontal"
  echo "set grid ytics"
  echo "set yrange [0:*]"
  echo "plot '$work/plot-cat.dat' using 2:xtic(1) title 'cat', '$work/plot-scan.dat' using 2:xtic(1) title 'vorlane-scan, $threads threads', '$work/plot-rg.dat' using 2:xtic(1) title 'ripgrep 13'"
} >"$work/plot.gp"
for impl in cat scan rg; do
  for corpus in random bgl library; do
    value=$(awk -v c=$corpus -v i="$impl" '$1 == c && $2 == i {print $3}' "$work/plot.dat")
    label=$corpus
    [[ $corpus == random ]] && label="1 GiB random"
    [[ $corpus == bgl ]] && label="1 GiB BGL-like"
    [[ $corpus == library ]] && label="library, 5,000 files"
    echo "\"$label\" ${value:-0}"
  done >"$work/plot-$impl.dat"
done
gnuplot "$work/plot.gp"
echo
echo "Plot: $plot"
