#!/usr/bin/env bash
# Prints the application's start-up and idle figures on a private Xvfb display with a tray host:
#   launch to visible panel (median of runs) beside a minimal Qt Widgets window,
#   resident memory with the panel hidden after start-up (VmRSS),
#   CPU use over 30 s with the panel hidden and the keyboard trigger polling.
# Usage: launch_figures.sh BUILD-DIRECTORY [RUNS]
set -uo pipefail
build=${1:?usage: launch_figures.sh BUILD-DIRECTORY [RUNS]}
runs=${2:-10}
marlume="$build/marlume"
minimal="$build/bench_launch_minimal_window"
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tests/e2e/xvfb-lib.sh
source "$root/tests/e2e/xvfb-lib.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start 1280x800x24 || exit 1
trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

now_ms() { echo $(($(date +%s%N) / 1000000)); }
visible() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

# launch_ms PROGRAM TITLE-REGEX: milliseconds from start to a visible window with that title.
launch_ms() {
  local start end pid
  start=$(now_ms)
  "$1" >/dev/null 2>&1 &
  pid=$!
  until visible "$2"; do
    kill -0 "$pid" 2>/dev/null || { echo "failed"; return 1; }
    sleep 0.005
  done
  end=$(now_ms)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up each, so both read their libraries from the page cache.
launch_ms "$minimal" '^Minimal Qt window$' >/dev/null
launch_ms "$marlume" '^Marlume$' >/dev/null
minimal_ms=$(for _ in $(seq "$runs"); do launch_ms "$minimal" '^Minimal Qt window$'; done | median)
marlume_ms=$(for _ in $(seq "$runs"); do launch_ms "$marlume" '^Marlume$'; done | median)
echo "launch to visible window, median of $runs: marlume ${marlume_ms} ms, minimal Qt Widgets window ${minimal_ms} ms," \
  "ratio $(awk -v a="$marlume_ms" -v b="$minimal_ms" 'BEGIN { printf "%.2f", a / b }') (budget 1.5)"

"$marlume" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
until visible '^Marlume$'; do sleep 0.05; done
xdotool key Escape
sleep 5
visible '^Marlume$' && echo "warning: the panel did not hide"
rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
echo "resident memory, idle with the panel hidden: $((rss_kb / 1024)) MB (${rss_kb} kB; budget 60 MB)"

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 30
after=$(ticks)
echo "idle CPU over 30 s with the panel hidden: $(awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "%.3f", t / hz / 30 * 100 }') % of one core ($((after - before)) ticks of 1/$hz s; budget 0.2 %)"
