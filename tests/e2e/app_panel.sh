#!/usr/bin/env bash
# The panel's life on a real display: shown at launch in the top-right corner of the usable area
# with the keyboard focus on the sheet (typing searches), hidden by Escape, shown by the gesture, hidden by a click on the
# desktop, toggled by the tray item, brought back by a second launch, and Ctrl+Q or SIGTERM with
# nothing staged quit at once.
# Usage: app_panel.sh PATH-TO-marlume [wm|plain]
set -uo pipefail
MARLUME=${1:?usage: app_panel.sh PATH-TO-marlume [wm|plain]}
mode=${2:-plain}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT

app_environment en_US.UTF-8
app_display "$mode"
echo "mode: $mode"

check "launch shows the panel" app_launch
wait_until 5 focused_is_panel
check "the panel has the keyboard focus after launch" focused_is_panel

# The keyboard starts on the sheet: Space presses no button, and typing searches.
panel_geometry
full_height=$HEIGHT
xdotool key space
sleep 0.3
check "Space at opening leaves the panel shown" panel_shown
xdotool type --delay 30 'screenshot'
narrowed() { panel_geometry && [ "$HEIGHT" -lt "$full_height" ]; }
check "typing at opening searches and narrows the panel" wait_until 3 narrowed
xdotool key ctrl+a BackSpace
restored() { panel_geometry && [ "$HEIGHT" -eq "$full_height" ]; }
check "clearing the search restores the panel" wait_until 3 restored

# The usable area: the work area a window manager publishes, else the whole screen.
read -r area_x area_y area_w _ < <(xprop -root -notype _NET_WORKAREA 2>/dev/null |
  sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
area_x=${area_x:-0} area_y=${area_y:-0} area_w=${area_w:-1280}
panel_geometry
echo "panel at $X,$Y size ${WIDTH}x$HEIGHT; usable area from $area_x,$area_y width $area_w"
check "the panel hangs 12 from the right edge" [ $((X + WIDTH)) -eq $((area_x + area_w - 12)) ]
check "the panel hangs 6 below the top" [ "$Y" -eq $((area_y + 6)) ]

if [ "$mode" = wm ]; then
  states=$(xprop -id "$(panel_window)" _NET_WM_STATE _NET_WM_DESKTOP 2>/dev/null)
  echo "$states"
  for state in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    check "the panel is marked $state" grep -q "$state" <<<"$states"
  done
  check "the panel is on every desktop" grep -q '_NET_WM_DESKTOP(CARDINAL) = 4294967295' <<<"$states"
fi

if [ "$mode" = wm ]; then
  # openbox closes the active window on Alt+F4: a close request hides the panel and nothing more.
  xdotool key alt+F4
  check "a close request from the window manager hides the panel" wait_until 3 panel_hidden
  check "a close request leaves the application running" kill -0 "$APP_PID"
  gesture
  wait_until 3 panel_shown
  wait_until 3 focused_is_panel
fi

xdotool key Escape
check "Escape hides the panel" wait_until 3 panel_hidden

gesture
check "the gesture shows the panel" wait_until 3 panel_shown
check "the panel has the keyboard focus after the gesture" wait_until 3 focused_is_panel

xdotool mousemove 200 760 click 1
check "a click on the desktop hides the panel" wait_until 3 panel_hidden

if read -r tray_x tray_y < <(wait_until 5 tray_icon_center && tray_icon_center); then
  xdotool mousemove "$tray_x" "$tray_y" click 1
  check "a tray click shows the panel" wait_until 3 panel_shown
  check "the panel has the keyboard focus after a tray click" wait_until 3 focused_is_panel
  sleep 0.3
  xdotool mousemove "$tray_x" "$tray_y" click 1
  check "a second tray click hides the panel" wait_until 3 panel_hidden
else
  check "the tray item is embedded in the tray" false
fi

"$MARLUME" >>"$APP_LOG" 2>&1
second_status=$?
check "a second launch exits 0" [ "$second_status" -eq 0 ]
check "a second launch reopens the panel" wait_until 3 panel_shown
check "the first instance still runs" kill -0 "$APP_PID"

check "the panel has the keyboard focus after a second launch" wait_until 3 focused_is_panel
xdotool key ctrl+q
check "Ctrl+Q with nothing staged quits" wait_until 5 app_exited
wait "$APP_PID"
check "the quit exits 0" [ $? -eq 0 ]
APP_PID=""

app_launch
kill -TERM "$APP_PID"
check "SIGTERM with nothing staged quits" wait_until 5 app_exited
wait "$APP_PID"
check "SIGTERM exits 0" [ $? -eq 0 ]
APP_PID=""

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
