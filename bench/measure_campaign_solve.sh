#!/usr/bin/env bash
# bench/measure_campaign_solve.sh [SOLVER] [RUNS]: the wall time of solving the
# whole campaign with the release build's solver (or SOLVER), on a copy of
# data/racks in a temporary folder so that the shipped solutions stay as
# they are; RUNS times (default 3), one line a run and the median last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
solver=${1:-$root/build/tools/solver/tumbix_solver}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=()
for ((i = 1; i <= runs; i++)); do
  cp -r "$root/data/racks/." "$work/"
  start=$(date +%s.%N)
  "$solver" --play "$root/build/play" --racks "$work" >"$work/log.txt" 2>&1
  end=$(date +%s.%N)
  t=$(echo "$end - $start" | bc)
  times+=("$t")
  printf 'run %d: %.2f s\n' "$i" "$t"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
printf 'median: %.2f s\n' "$median"
