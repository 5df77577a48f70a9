#!/usr/bin/env bash
# Measures how much of one core the programs use in their window, under a
# virtual X server (Xvfb), while they wait for a key and while the game plays.
#
#   tools/measure_cpu.sh [PLAY_DIR] [SECONDS]
#
# PLAY_DIR is the ready folder with the programs and their files (default
# build/play); SECONDS is the length of each measurement (default 20). Each
# scenario first lets the program settle for a few seconds (start-up and the
# speed calibration are not what is measured), then reads the program's user
# and system time from /proc before and after.
set -euo pipefail

play_dir=$(cd "${1:-build/play}" && pwd)
seconds=${2:-20}
settle=6

for tool in Xvfb; do
  command -v "$tool" >/dev/null || { echo "needs $tool (Debian package xvfb)" >&2; exit 2; }
done
[ -x "$play_dir/tumbix" ] || { echo "no tumbix in $play_dir: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/tumbix-cpu-XXXXXX)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of Xvfb's own choosing.
exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME PROGRAM SCRIPT: prints the share of one core the program used.
measure() {
  local name=$1 program=$2 script=$3
  local run="$work/$name"
  mkdir -p "$run"
  cp -r "$play_dir"/. "$run"/
  printf 'VGA SPEAKER\r\n' > "$run/TUMBIX.CFG"
  printf '%b' "$script" > "$run/script.keys"
  (cd "$run" && DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
     exec "./$program" --keys script.keys --scale 2 >"$run/output.txt" 2>&1) &
  program_pid=$!
  sleep "$settle"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "$name: the program ended early:" >&2
    cat "$run/output.txt" >&2
    program_pid=""
    return 0
  fi
  local before after
  before=$(cpu_ticks "$program_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$program_pid")
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  awk -v n="$name" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%-40s %5.2f %% of one core\n", n, 100 * t / hz / s }'
}

long=$((settle + seconds + 30))
# The configuration file in each run's folder skips the start-up menus.
measure "tumbix, question on the text screen" tumbix "wait $long\n"
measure "tileforg, question on the text screen" tileforg "wait $long\n"
measure "tumbix, title screen" tumbix "wait 1\ntype n\nkey Enter\nwait $long\n"
measure "tileforg, main loop" tileforg "wait 1\nkey Enter\nwait 1\nkey Space\nwait $long\n"
# A game in play: the ball is pushed now and then while the time bar runs.
play="wait 1\ntype n\nkey Enter\nwait 4\nkey Space\nwait 1\n"
for _ in $(seq $(((settle + seconds) / 2 + 5))); do play+="key Right\nwait 1\nkey Down\nwait 1\n"; done
measure "tumbix, game in play" tumbix "$play"
