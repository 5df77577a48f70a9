#!/usr/bin/env bash
# bench/measure_suite.sh [RUNS] [JOBS]: the wall time of the whole suite,
# `ctest --preset release -j JOBS` over an up-to-date release build, RUNS
# times (default 3, JOBS 6), one line a run and the median last.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
jobs=${2:-6}
times=()
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s.%N)
  if ctest --preset release -j "$jobs" >/dev/null 2>&1; then result=passed; else result=FAILED; fi
  end=$(date +%s.%N)
  t=$(echo "$end - $start" | bc)
  times+=("$t")
  printf 'run %d: %.1f s (%s)\n' "$i" "$t" "$result"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
printf 'median: %.1f s\n' "$median"
