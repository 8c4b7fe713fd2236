#!/usr/bin/env bash
# In a Wayland session (a headless Weston with XWayland) Marlume runs through XWayland by itself:
# its panel comes up on the X display and it says once on stderr what works there. A platform the
# user sets still wins.
# Usage: app_wayland.sh PATH-TO-marlume
set -uo pipefail
MARLUME=${1:?usage: app_wayland.sh PATH-TO-marlume}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
command -v weston >/dev/null || { echo "missing tool: weston (scripts/setup-deps.sh installs it)"; exit 1; }
command -v Xwayland >/dev/null || { echo "missing tool: Xwayland (scripts/setup-deps.sh installs it)"; exit 1; }
WESTON_PID=""
trap '[ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null; app_cleanup' EXIT

app_environment en_US.UTF-8
unset QT_QPA_PLATFORM DISPLAY
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=marlume-e2e
weston --backend=headless-backend.so --xwayland --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  --width=1280 --height=800 >"$APP_HOME/weston.log" 2>&1 &
WESTON_PID=$!
weston_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$APP_HOME/weston.log" | head -1 | grep .; }
weston_ready() { weston_display >/dev/null; }
check "weston starts XWayland" wait_until 15 weston_ready
DISPLAY=$(weston_display)
export DISPLAY
echo "XWayland display: $DISPLAY"

check "Marlume comes up with its panel on XWayland" app_launch
check "it says it runs through XWayland" grep -q 'running through XWayland' "$APP_LOG"
check "it says so once" [ "$(grep -c 'running through XWayland' "$APP_LOG")" -eq 1 ]
check "it suggests binding marlume --toggle" grep -q 'marlume --toggle' "$APP_LOG"
"$MARLUME" --toggle
check "--toggle hides the panel in the Wayland session" wait_until 3 panel_hidden
"$MARLUME" --quit
check "--quit quits it" wait_until 5 app_exited
APP_PID=""

# The user's platform wins: with an unusable one Marlume says so in one line and exits 1.
: >"$APP_LOG"
QT_QPA_PLATFORM=vnc-does-not-exist "$MARLUME" >>"$APP_LOG" 2>&1
status=$?
check "a platform the user set is used (and a broken one fails cleanly)" [ "$status" -eq 1 ]
check "that failure is one line" [ "$(wc -l <"$APP_LOG")" -eq 1 ]
check "no XWayland note when the user chose" bash -c "! grep -q XWayland '$APP_LOG'"

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; echo "weston log:"; tail -20 "$APP_HOME/weston.log"; }
finish
