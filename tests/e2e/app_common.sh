# Shared steps of the application's end-to-end scripts (sourced, not run): a private display with
# a tray host and optionally a window manager and compositor, a private configuration and runtime
# directory, launching marlume and looking at its panel with xdotool.
# shellcheck shell=bash

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb-lib.sh
source "$here/xvfb-lib.sh"

for tool in xdotool xdpyinfo trayer import; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup-deps.sh installs it)"; exit 1; }
done

APP_PID=""
APP_LOG=""
APP_HOME=""
helper_pids=()
passed=0
failed=0

app_cleanup() {
  app_stop
  local pid
  for pid in "${helper_pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  xvfb_stop
  [ -n "$APP_HOME" ] && rm -rf "$APP_HOME"
}

# app_environment [LANG]: private config and runtime directories and the interface language.
app_environment() {
  APP_HOME=$(mktemp -d)
  export XDG_CONFIG_HOME="$APP_HOME/config" XDG_RUNTIME_DIR="$APP_HOME/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset LANGUAGE LC_ALL LC_MESSAGES
  # Given to marlume only: the shell itself may lack the locale and would warn.
  APP_LANG=${1:-en_US.UTF-8}
  # No desktop bus: Qt's tray item then embeds itself in the X11 tray host.
  unset DBUS_SESSION_BUS_ADDRESS
  export QT_QPA_PLATFORM=xcb
  APP_LOG="$APP_HOME/marlume.log"
  # The configuration document; every other setting is a small file beside it.
  SETTINGS_FILE="$XDG_CONFIG_HOME/Marlume/profileConfiguration.v1.json"
}

# app_display [wm]: Xvfb, a tray host in the top-right corner and, with "wm", openbox and xcompmgr.
app_display() {
  xvfb_start 1280x800x24 || exit 1
  if [ "${1:-}" = wm ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    helper_pids+=($!)
    xcompmgr >/dev/null 2>&1 &
    helper_pids+=($!)
    sleep 0.5
  fi
  trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 24 \
    --transparent false --tint 0x808080 --SetDockType true --SetPartialStrut true >/dev/null 2>&1 &
  helper_pids+=($!)
  sleep 0.5
}

check() {
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# marlume_windows: every window titled "…Marlume" with its width: the panel (at least 320 wide,
# titled "Marlume" or "마를룸 · Marlume") and the embedded tray icon (the tray's size).
marlume_windows() {
  local w
  for w in $(xdotool search "$@" --name 'Marlume$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    echo "$w $WIDTH"
  done
}
panel_window() { marlume_windows | awk '$2 >= 300 { print $1; exit }'; }
panel_shown() { [ -n "$(marlume_windows --onlyvisible | awk '$2 >= 300 { print $1; exit }')" ]; }

# wait_until SECONDS COMMAND...: polls every 0.1 s.
wait_until() {
  local limit=$1
  shift
  local i
  for i in $(seq 1 $((limit * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
panel_hidden() { ! panel_shown; }
app_exited() { ! kill -0 "$APP_PID" 2>/dev/null; }

app_launch() {
  LANG="$APP_LANG" "$MARLUME" >>"$APP_LOG" 2>&1 &
  APP_PID=$!
  wait_until 10 panel_shown
}

app_stop() {
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    kill -KILL "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
  fi
  APP_PID=""
}

# Sets X, Y, WIDTH, HEIGHT of the panel.
panel_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$(panel_window)")"
}

focused_is_panel() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(panel_window)" ]; }

# Enters edit mode with the header's edit button, at a fixed distance from the panel's top-right
# corner, and waits for the keyboard.
enter_edit_mode() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 110)) $((Y + 38)) click 1
  sleep 0.7
  wait_until 3 focused_is_panel
}

# In edit mode, moves the keyboard to the profile name at the top of the sidebar: from the search
# field Tab passes Revert Changes, Save, Done (skipped while disabled, that is while changes are
# staged: pass "staged") and the close button.
focus_profile_name() {
  xdotool key ctrl+f
  sleep 0.2
  if [ "${1:-}" = staged ]; then
    xdotool key Tab Tab Tab Tab
  else
    xdotool key Tab Tab Tab Tab Tab
  fi
  sleep 0.2
}

# The keyboard gesture: Shift, Ctrl, Alt, Super tapped in order.
gesture() {
  local key
  for key in shift ctrl alt super; do
    xdotool keydown "$key" sleep 0.08 keyup "$key" sleep 0.08
  done
}

# Prints the centre of the embedded tray icon: the small window of class "marlume" inside the tray
# host (xdotool's search does not reach into the tray's embedding windows).
tray_icon_center() {
  xwininfo -root -tree 2>/dev/null | awk '/\("marlume" "Marlume"\)/ {
    split($0, parts, ")  ")
    n = split(parts[2], fields, " ")
    if (split(fields[1], size, "[x+]") < 2 || size[1] + 0 >= 100) next
    split(fields[n], at, "+")
    printf "%d %d\n", at[2] + size[1] / 2, at[3] + size[2] / 2
    exit
  }' | grep .
}

screenshot() {
  import -window root "$1" 2>/dev/null
}
