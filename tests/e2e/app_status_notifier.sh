#!/usr/bin/env bash
# On a StatusNotifier tray (a watcher and a host on a private session bus, as KDE, GNOME's
# AppIndicator extension and most bars offer): the icon registers and shows on the bar, a click on
# it closes the shown panel and the next click reopens it, a click elsewhere still closes the panel,
# and the icon stands out on a light bar and on a dark one.
# Usage: app_status_notifier.sh PATH-TO-marlume
set -uo pipefail
MARLUME=${1:?usage: app_status_notifier.sh PATH-TO-marlume}
for tool in dbus-run-session dbus-send status-notifier-watcher gtk-sni-tray-standalone; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup-deps.sh installs it)"; exit 1; }
done
# A private session bus for the whole run.
if [ -z "${MARLUME_E2E_PRIVATE_BUS:-}" ]; then
  exec dbus-run-session -- env MARLUME_E2E_PRIVATE_BUS=1 bash "$0" "$@"
fi
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT

bus=$DBUS_SESSION_BUS_ADDRESS
app_environment en_US.UTF-8
export DBUS_SESSION_BUS_ADDRESS=$bus
xvfb_start 1280x800x24 || exit 1
# The host starts the accessibility bus; keep its chatter out of the test's output.
exec 2>>"$APP_HOME/bus.log"

watcher_property() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null
}
host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q 'boolean true'; }
item_registered() { watcher_property RegisteredStatusNotifierItems | grep -q 'string "'; }

status-notifier-watcher >/dev/null 2>&1 &
helper_pids+=($!)
# bar_start COLOUR: the host as a bar along the top of the screen.
BAR_PID=""
bar_start() {
  gtk-sni-tray-standalone --top --beginning --size 32 --color "$1" >/dev/null 2>&1 &
  BAR_PID=$!
  helper_pids+=("$BAR_PID")
}
bar_stop() { kill "$BAR_PID" 2>/dev/null && wait "$BAR_PID" 2>/dev/null; }
# icon_center: the first icon of the bar; the bar is the window of class gtk-sni-tray-standalone.
icon_center() {
  local bar
  bar=$(xdotool search --onlyvisible --class gtk-sni-tray 2>/dev/null | head -1)
  [ -n "$bar" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  echo "$((X + 16)) $((Y + 16))"
}

bar_start '#f5f5f5'
check "a StatusNotifier host registers" wait_until 10 host_registered
check "launch shows the panel" app_launch
check "the icon registers with the watcher" wait_until 5 item_registered
icon_shown() { icon_center >/dev/null; }
check "the icon shows on the bar" wait_until 5 icon_shown
read -r icon_x icon_y < <(icon_center)
echo "icon at $icon_x,$icon_y"

# A light bar, then a dark one: the icon's pixels differ clearly from the bar's either way.
icon_stands_out() {
  local shot="$APP_HOME/bar.png" bar="$1"
  screenshot "$shot"
  convert "$shot" -crop 24x24+$((icon_x - 12))+$((icon_y - 12)) +repage \
    -fill "$bar" -fuzz 30% -opaque "$bar" -format '%[fx:standard_deviation]' info: |
    awk '{ exit !($1 > 0.1) }'
}
check "the icon stands out on a light bar" icon_stands_out '#f5f5f5'

xdotool mousemove "$icon_x" "$icon_y" click 1
check "a click on the icon closes the shown panel" wait_until 3 panel_hidden
sleep 0.5
check "and it stays closed" panel_hidden
xdotool mousemove "$icon_x" "$icon_y" click 1
check "the next click on the icon reopens it" wait_until 3 panel_shown
sleep 0.5
check "and it stays open" panel_shown
xdotool mousemove 100 700 click 1
check "a click elsewhere closes it" wait_until 3 panel_hidden
xdotool mousemove "$icon_x" "$icon_y" click 1
check "a click on the icon then opens it at once" wait_until 3 panel_shown

bar_stop
bar_start '#101010'
wait_until 5 icon_shown
read -r icon_x icon_y < <(icon_center)
sleep 1
check "the icon stands out on a dark bar" icon_stands_out '#101010'

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
