#!/usr/bin/env bash
# bench/measure_headless_start.sh [PLAY_DIR] [RUNS]: what a headless run costs
# as a process of its own: the shared libraries the game loads, the median
# wall time of RUNS (default 50) runs of a script that answers the start-up
# question and quits, and the median of RUNS runs of ten minutes of scripted
# game from a first start (each in a fresh copy of the play folder), with the
# times real time that makes. Times are taken by the shell itself, so no
# helper process is counted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
play=$(cd "${1:-$root/build/play}" && pwd)
runs=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/start" "$work/long"
cp -r "$play/." "$work/start/"
printf 'wait 1\nkey n\nwait 1\nquit\n' >"$work/start.keys"
# The first start's question, then pushes about the first rack, two seconds
# apart: 605 seconds of the virtual clock, after which the run ends.
{
  printf 'wait 1\nkey n\nwait 1\nkey Enter Space Space\nwait 3\n'
  pushes=(Right Left Left Right)
  for ((i = 0; i < 300; ++i)); do
    printf 'key %s Enter Space Space\nwait 2\n' "${pushes[i % 4]}"
  done
} >"$work/long.keys"
virtual=605

micros() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

echo "shared libraries loaded: $(ldd "$play/tumbix" | wc -l)"
times=()
for ((i = 1; i <= runs; i++)); do
  start=$(micros)
  (cd "$work/start" && ./tumbix --headless --keys ../start.keys >/dev/null 2>&1) || true
  end=$(micros)
  times+=($((end - start)))
done
echo "start and quit, median of $runs runs: $(median "${times[@]}") us"

times=()
for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/long" && mkdir "$work/long" && cp -r "$play/." "$work/long/"
  start=$(micros)
  (cd "$work/long" && ./tumbix --headless --keys ../long.keys >/dev/null 2>&1) || true
  end=$(micros)
  times+=($((end - start)))
done
long=$(median "${times[@]}")
echo "ten minutes of scripted game, median of $runs runs: $long us," \
  "$((virtual * 1000000 / long)) x real time"
