# The measuring helpers that the benchmark scripts share; source it after
# setting rounds (runs per measurement) and work (a scratch folder).
#
#   measure [--once|--cold] LABEL=COMMAND...
#                            runs the commands in turn, $rounds times over, so
#                            that each sees the same load on the machine as
#                            the ones it is compared with; --cold drops the
#                            page cache before every run (as root)
#   median LABEL, ms LABEL, ratio A B [FACTOR], gbps LABEL BYTES, peak_mib LABEL
#   pair_ratio A B           the median of the rounds' ratios A / B, which a
#                            round that the machine slowed as a whole leaves be
#   pair_spread A B          the smallest and the largest of those ratios
#   cpu_s LABEL user|sys     the median user or system time, in seconds
#   size_of PATH...          bytes, following links
#   can_drop_caches          whether this process may drop the page cache

declare -A times rss user sys  # label -> microseconds, KiB, seconds of each run

can_drop_caches() { [[ -w /proc/sys/vm/drop_caches ]]; }
drop_caches() { sync && echo 3 >/proc/sys/vm/drop_caches; }

measure() {
  local rounds=$rounds cold=0
  if [[ $1 == --once ]]; then rounds=1; shift; fi
  if [[ $1 == --cold ]]; then cold=1; shift; fi
  for ((r = 0; r < rounds; r++)); do
    for run in "$@"; do
      local label=${run%%=*} command=${run#*=}
      local start end status=0
      ((cold)) && drop_caches
      start=$(date +%s%N)
      /usr/bin/time -f '%M %U %S' -o "$work/rss" sh -c "$command" >/dev/null 2>"$work/err" || status=$?
      end=$(date +%s%N)
      # Exit status 1 without a word is a scan that found nothing, as grep's.
      if ((status > 1)) || { ((status == 1)) && [[ -s $work/err ]]; }; then
        echo "bench: '$command' failed:" >&2
        cat "$work/err" >&2
        exit 1
      fi
      local measured
      read -r -a measured < <(tail -n 1 "$work/rss")
      times[$label]+="$(((end - start) / 1000)) "
      rss[$label]+="${measured[0]} "
      user[$label]+="${measured[1]} "
      sys[$label]+="${measured[2]} "
    done
  done
}

median_of() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
median() { median_of <<<"${times[$1]}"; }
peak_mib() { tr ' ' '\n' <<<"${rss[$1]}" | grep . | sort -n | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'; }
ms() { awk -v us="$(median "$1")" 'BEGIN {printf "%.0f", us / 1000}'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" -v f="${3:-1}" 'BEGIN {printf "%.2f", a * f / b}'; }
gbps() { awk -v us="$(median "$1")" -v bytes="$2" 'BEGIN {printf "%.2f", bytes / us / 1000}'; }
size_of() { du -sbL "$@" | awk '{s += $1} END {printf "%.0f\n", s}'; }
cpu_s() {
  local -n of=$2
  awk -v s="$(median_of <<<"${of[$1]}")" 'BEGIN {printf "%.2f", s}'
}

# The rounds' ratios A / B, one per line.
round_ratios() {
  paste <(tr ' ' '\n' <<<"${times[$1]}" | grep .) <(tr ' ' '\n' <<<"${times[$2]}" | grep .) | awk '{print $1 / $2}'
}
pair_ratio() { awk -v r="$(round_ratios "$1" "$2" | median_of)" 'BEGIN {printf "%.2f", r}'; }
pair_spread() { round_ratios "$1" "$2" | sort -g | awk 'NR == 1 {low = $1} {high = $1} END {printf "%.2f–%.2f", low, high}'; }
