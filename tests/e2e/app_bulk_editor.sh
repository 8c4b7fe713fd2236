#!/usr/bin/env bash
# The bulk editor on a real display, by keyboard: enter edit mode, open "Add or Edit Shortcuts…"
# from the sidebar, type three shortcut lines, wait for the preview, Save; the settings file holds
# them, and after a relaunch a search finds all three. Screenshots of the editor with its preview
# in English and Korean.
# Usage: app_bulk_editor.sh PATH-TO-marlume SCREENSHOT-DIRECTORY
set -uo pipefail
MARLUME=${1:?usage: app_bulk_editor.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
shots=${2:?usage: app_bulk_editor.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT
mkdir -p "$shots"

shoot_panel() {
  panel_geometry
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1" 2>/dev/null
  check "screenshot $1" [ -s "$shots/$1" ]
}

enter_edit_mode() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 110)) $((Y + 38)) click 1
  sleep 0.7
  wait_until 3 focused_is_panel
}

# From the search field, Tab passes Revert Changes, Save, Done and the close button to the profile
# name at the top of the sidebar; then the Built-in group's label, folded with Space so its
# entries drop out of the way, then Select All, Deselect All and "Add or Edit Shortcuts…".
# Types each line and presses Return after all but the last, as a person does (xdotool's type
# sends a line feed, which is no key on a real keyboard).
type_lines() {
  local first=1 line
  for line in "$@"; do
    [ "$first" -eq 1 ] || xdotool key Return
    first=0
    xdotool type --delay 40 "$line"
  done
}

open_bulk_editor() {
  xdotool key ctrl+f
  sleep 0.2
  xdotool key Tab Tab Tab Tab Tab Tab space
  sleep 0.3
  xdotool key Tab Tab Tab space
  sleep 0.7
}

settings_hold() { grep -q "$1" "$SETTINGS_FILE" 2>/dev/null; }

# The panel's height once it has settled after typing a query.
height_for_query() {
  xdotool key ctrl+f ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  sleep 0.8
  panel_geometry
  echo "$HEIGHT"
}

app_environment en_US.UTF-8
app_display
check "launch shows the panel" app_launch
enter_edit_mode
open_bulk_editor
# The editor has the keyboard as it opens; Return starts each new line.
type_lines 'Marmot one, ctrl+alt+1' 'Marmot two, ctrl+alt+2' 'Marmot three, shift+alt+3'
sleep 1
shoot_panel bulk-editor-en.png
# Tab leaves the text for Cancel, then Save (Insert Example is gone once there is text).
xdotool key Tab Tab space
check "Save writes the three shortcuts" wait_until 5 settings_hold 'Marmot three'
check "the first line is stored" settings_hold 'Marmot one'
app_stop

check "relaunch shows the panel" app_launch
wait_until 3 focused_is_panel
three=$(height_for_query Marmot)
one=$(height_for_query 'Marmot two')
echo "panel height for three matches: $three, for one: $one"
check "after relaunch a search finds all three" [ "$three" -gt "$one" ]
check "after relaunch a search finds one by its title" [ "$one" -gt 0 ]
app_stop
app_cleanup
APP_HOME=""
helper_pids=()

app_environment ko_KR.UTF-8
app_display
check "Korean launch shows the panel" app_launch
enter_edit_mode
open_bulk_editor
type_lines '# 동물' '## 굴' '마멋 하나, ctrl+1' '마멋 하나, ctrl+1' '잘못된 줄'
sleep 1
shoot_panel bulk-editor-ko.png
xdotool key Escape
sleep 0.3
check "Escape closes the Korean editor and keeps the panel" panel_shown

echo "screenshots in $shots"
[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
