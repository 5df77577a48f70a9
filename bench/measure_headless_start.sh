#!/usr/bin/env bash
# bench/measure_headless_start.sh [PLAY_DIR] [RUNS]: what a headless run costs
# as a process of its own: the shared libraries the game loads, and the
# median wall time of RUNS (default 50) runs of a script that answers the
# start-up question and quits, in a temporary copy of the play folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
play=$(cd "${1:-$root/build/play}" && pwd)
runs=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$play/." "$work/"
printf 'wait 1\nkey n\nwait 1\nquit\n' >"$work/start.keys"
echo "shared libraries loaded: $(ldd "$play/tumbix" | wc -l)"
times=()
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%N)
  (cd "$work" && ./tumbix --headless --keys start.keys >/dev/null 2>&1) || true
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "median of $runs runs: $median us"
