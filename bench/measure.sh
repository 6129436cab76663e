# The measuring helpers that the benchmark scripts share; source it after
# setting rounds (runs per measurement) and work (a scratch folder).
#
#   measure [--once] LABEL=COMMAND...  runs the commands in turn, $rounds times
#                                      over, so that each sees the same load on
#                                      the machine as the ones it is compared with
#   median LABEL, ms LABEL, ratio A B [FACTOR], gbps LABEL BYTES, peak_mib LABEL
#   size_of PATH...                    bytes, following links

declare -A times rss  # label -> microseconds / KiB of each run

measure() {
  local rounds=$rounds
  if [[ $1 == --once ]]; then rounds=1; shift; fi
  for ((r = 0; r < rounds; r++)); do
    for run in "$@"; do
      local label=${run%%=*} command=${run#*=}
      local start end status=0
      start=$(date +%s%N)
      /usr/bin/time -f %M -o "$work/rss" sh -c "$command" >/dev/null 2>"$work/err" || status=$?
      # Exit status 1 without a word is a scan that found nothing, as grep's.
      if ((status > 1)) || { ((status == 1)) && [[ -s $work/err ]]; }; then
        echo "bench: '$command' failed:" >&2
        cat "$work/err" >&2
        exit 1
      fi
      end=$(date +%s%N)
      times[$label]+="$(((end - start) / 1000)) "
      rss[$label]+="$(tail -n 1 "$work/rss") "
    done
  done
}

median() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
peak_mib() { tr ' ' '\n' <<<"${rss[$1]}" | grep . | sort -n | tail -n 1 | awk '{printf "%.1f", $1 / 1024}'; }
ms() { awk -v us="$(median "$1")" 'BEGIN {printf "%.0f", us / 1000}'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" -v f="${3:-1}" 'BEGIN {printf "%.2f", a * f / b}'; }
gbps() { awk -v us="$(median "$1")" -v bytes="$2" 'BEGIN {printf "%.2f", bytes / us / 1000}'; }
size_of() { du -sbL "$@" | awk '{s += $1} END {print s}'; }
