#!/usr/bin/env bash
# Drives the keyboard trigger harness with synthetic key presses on a private Xvfb display and
# checks which gestures open the panel. Usage: trigger-e2e.sh PATH-TO-trigger_harness
set -uo pipefail
harness=${1:?usage: trigger-e2e.sh PATH-TO-trigger_harness}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb-lib.sh
source "$here/xvfb-lib.sh"

for tool in xdotool xdpyinfo xmodmap; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup-deps.sh installs it)"; exit 1; }
done

out=$(mktemp)
harness_pid=""
cleanup() {
  [ -n "$harness_pid" ] && kill "$harness_pid" 2>/dev/null && wait "$harness_pid" 2>/dev/null
  xvfb_stop
  rm -f "$out"
}
trap cleanup EXIT
xvfb_start || exit 1

"$harness" >"$out" 2>&1 &
harness_pid=$!
for _ in $(seq 1 50); do
  grep -q '^ready$' "$out" && break
  sleep 0.1
done
if ! grep -q '^ready$' "$out"; then
  echo "harness did not start polling:"; cat "$out"; exit 1
fi

passed=0
failed=0
lines() { grep -c "^$1\$" "$out"; }

# expect NAME fired|quiet|button XDOTOOL-COMMANDS...: runs the commands, waits a few poll periods
# and compares what the harness reported with what was expected.
expect() {
  local name=$1 want=$2
  shift 2
  local fired_before button_before
  fired_before=$(lines fired)
  button_before=$(lines button)
  xdotool "$@"
  sleep 0.4
  local got=quiet
  [ "$(lines button)" -gt "$button_before" ] && got=button
  [ "$(lines fired)" -gt "$fired_before" ] && got=fired
  if [ "$got" = "$want" ]; then
    echo "PASS $name: $got"
    passed=$((passed + 1))
  else
    echo "FAIL $name: expected $want, got $got"
    failed=$((failed + 1))
  fi
  # Let every key be up for a few samples before the next case.
  sleep 0.2
}

tap() { echo keydown "$1" sleep 0.08 keyup "$1" sleep "${2:-0.08}"; }

# shellcheck disable=SC2046
{
  expect "tapped in order" fired $(tap shift) $(tap ctrl) $(tap alt) $(tap super)
  expect "held in order, released together" fired \
    keydown shift sleep 0.1 keydown ctrl sleep 0.1 keydown alt sleep 0.1 keydown super sleep 0.1 \
    keyup shift ctrl alt super
  expect "held, Shift released first" fired \
    keydown shift sleep 0.1 keydown ctrl sleep 0.1 keydown alt sleep 0.1 keydown super sleep 0.1 \
    keyup shift sleep 0.1 keyup ctrl alt super
  expect "tapped and held mixed" fired \
    $(tap shift) keydown ctrl sleep 0.1 keydown alt sleep 0.1 keyup ctrl sleep 0.1 keydown super sleep 0.1 \
    keyup alt super
  expect "right-hand keys" fired $(tap Shift_R) $(tap Control_R) $(tap Alt_R) $(tap Super_R)
  expect "letter typed in the middle" quiet $(tap shift) $(tap ctrl) $(tap a) $(tap alt) $(tap super)
  expect "letter typed while held" quiet \
    keydown shift sleep 0.1 keydown ctrl sleep 0.1 key a sleep 0.1 keydown alt sleep 0.1 keydown super \
    sleep 0.1 keyup shift ctrl alt super
  expect "gesture after typing" fired $(tap a) $(tap b) sleep 0.2 $(tap shift) $(tap ctrl) $(tap alt) $(tap super)
  # Auto-repeat of a held letter is no new key press.
  expect "while a letter is held down" fired \
    keydown a sleep 1.0 $(tap shift) $(tap ctrl) $(tap alt) $(tap super) keyup a
  expect "too slow" quiet $(tap shift 0.6) $(tap ctrl 0.6) $(tap alt 0.6) $(tap super 0.6)
  expect "held too long" quiet \
    keydown shift sleep 0.1 keydown ctrl sleep 0.1 keydown alt sleep 0.1 keydown super sleep 2.2 \
    keyup shift ctrl alt super
  expect "all four at once" quiet keydown --delay 0 shift+ctrl+alt+super sleep 0.2 keyup shift+ctrl+alt+super
  expect "wrong order" quiet $(tap ctrl) $(tap shift) $(tap alt) $(tap super)
  expect "Shift twice" quiet $(tap shift) $(tap shift) $(tap ctrl) $(tap alt) $(tap super)
  expect "with Caps Lock on" fired key Caps_Lock sleep 0.1 $(tap shift) $(tap ctrl) $(tap alt) $(tap super)
  expect "Caps Lock off again" quiet key Caps_Lock
  # The probe reloads which key is which modifier when the keymap changes.
  xmodmap -e "remove mod4 = Super_L Super_R" -e "add mod3 = Super_L Super_R"
  expect "after Super moves to Mod3" fired $(tap shift) $(tap ctrl) $(tap alt) $(tap super)
  expect "left click" button click 1
  expect "scroll is no click" quiet click 4
}

# With no key held the trigger keeps no timer: the harness sleeps until the display has news.
# (A 20 ms poll would wake it about 100 times in these two seconds.)
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$harness_pid/status"; }
sleep 0.5
before=$(wakeups)
sleep 2
woken=$(($(wakeups) - before))
if [ "$woken" -le 10 ]; then
  echo "PASS idle keyboard, no timer: woken $woken times in 2 s"
  passed=$((passed + 1))
else
  echo "FAIL idle keyboard, no timer: woken $woken times in 2 s"
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
