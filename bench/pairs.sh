# Ratios of runs measured in pairs, round by round, for the benchmark
# scripts; source it after bench/measure.sh.
#
#   pair_ratios A B   the median of the rounds' ratios A / B, then the
#                     ratios of the fastest and the slowest round, as
#                     "1.01 | 0.97 to 1.12"

pair_ratios() {
  paste <(tr ' ' '\n' <<<"${times[$1]}" | grep .) <(tr ' ' '\n' <<<"${times[$2]}" | grep .) |
    awk '{print $1 / $2}' | sort -n |
    awk '{v[NR] = $1} END {printf "%.2f | %.2f to %.2f", v[int((NR + 1) / 2)], v[1], v[NR]}'
}
