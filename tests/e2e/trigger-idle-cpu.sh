#!/usr/bin/env bash
# Measures the processor time the keyboard trigger costs while it polls with nothing pressed:
# the harness and the X server it queries, over SECONDS (default 30) on a private Xvfb display.
# Prints figures only; the budget is read, not asserted.
# Usage: trigger-idle-cpu.sh PATH-TO-trigger_harness [SECONDS]
set -uo pipefail
harness=${1:?usage: trigger-idle-cpu.sh PATH-TO-trigger_harness [SECONDS]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb-lib.sh
source "$here/xvfb-lib.sh"

harness_pid=""
cleanup() {
  [ -n "$harness_pid" ] && kill "$harness_pid" 2>/dev/null && wait "$harness_pid" 2>/dev/null
  xvfb_stop
}
trap cleanup EXIT
xvfb_start || exit 1

"$harness" >/dev/null 2>&1 &
harness_pid=$!
sleep 2

# Nanoseconds a process has run on a processor (scheduler statistics, finer than clock ticks).
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }

harness_before=$(cpu_ns "$harness_pid")
server_before=$(cpu_ns "$XVFB_PID")
start=$(date +%s%N)
sleep "$seconds"
harness_after=$(cpu_ns "$harness_pid")
server_after=$(cpu_ns "$XVFB_PID")
elapsed=$(($(date +%s%N) - start))

percent() { awk -v used="$1" -v total="$elapsed" 'BEGIN { printf "%.3f", 100 * used / total }'; }
echo "trigger harness idle CPU: $(percent $((harness_after - harness_before)))% of one core over ${seconds} s"
echo "X server serving it:      $(percent $((server_after - server_before)))% of one core over ${seconds} s"
