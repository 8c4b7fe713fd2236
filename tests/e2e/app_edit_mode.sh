#!/usr/bin/env bash
# Edit mode on a real display, by keyboard: enter edit mode, name the profile, fold the Built-in
# group, filter by a category, rename an app group through its context menu, delete a category
# through its context menu and the confirmation, save, relaunch: the settings file holds the
# result. Screenshots of the sidebar, its context menu and the rename dialog in English and Korean.
# Usage: app_edit_mode.sh PATH-TO-marlume SCREENSHOT-DIRECTORY
set -uo pipefail
MARLUME=${1:?usage: app_edit_mode.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
shots=${2:?usage: app_edit_mode.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT
mkdir -p "$shots"

# Two user shortcuts in the app group "Work Apps", categories "Git" and "Notes", written the way
# an earlier version of the application stored its settings.
seed_configuration() {
  local document='{"customizations":[{"id":"custom.E2E-1","category":"Git","title":"Rebase","keys":"F5","aliases":"","collection":"Work Apps"},{"id":"custom.E2E-2","category":"Notes","title":"New note","keys":"F6","aliases":"","collection":"Work Apps"}],"collectionNames":["Work Apps"]}'
  mkdir -p "$XDG_CONFIG_HOME/Marlume"
  printf '[General]\nprofileConfiguration.v1="@ByteArray(%s)"\n' "${document//\"/\\\"}" \
    >"$XDG_CONFIG_HOME/Marlume/Marlume.conf"
}

# The panel's area of the screen, with whatever menu lies over it.
shoot_panel() {
  panel_geometry
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1" 2>/dev/null
  check "screenshot $1" [ -s "$shots/$1" ]
}

settings_hold() { grep -q "$1" "$SETTINGS_FILE" 2>/dev/null; }

# English: the whole road, then a relaunch.
app_environment en_US.UTF-8
app_display
seed_configuration
check "launch shows the panel" app_launch
enter_edit_mode
focus_profile_name
xdotool type --delay 50 "Team"
# The Built-in label, folded with Space; the next Tab reaches the "Work Apps" label, then "Git".
xdotool key Tab space
sleep 0.3
xdotool key Tab Tab Return
sleep 0.5
shoot_panel sidebar-en-filtered.png
xdotool key shift+Tab shift+F10
sleep 0.5
shoot_panel sidebar-en-menu.png
# "Rename…" is the first item.
xdotool key Down Return
sleep 0.5
shoot_panel rename-en.png
xdotool key ctrl+a
xdotool type --delay 50 "Dev Tools"
xdotool key Return
sleep 0.7
# "Notes" is the second category of the renamed group: profile name, Built-in label, group label,
# Git, Notes.
focus_profile_name staged
xdotool key Tab Tab Tab Tab shift+F10
sleep 0.5
xdotool key Down Return
sleep 0.5
shoot_panel delete-category-en.png
# Tab reaches Cancel, then Delete.
xdotool key Tab Tab space
sleep 0.5
xdotool key ctrl+s
check "Save writes the renamed app group" wait_until 5 settings_hold 'Dev Tools'
check "Save writes the profile name" settings_hold 'Team'
check "Save keeps the shortcut of the renamed group" settings_hold 'Rebase'
check "the deleted category's shortcut is gone" eval '! settings_hold "New note"'
check "the old app group name is gone" eval '! settings_hold "Work Apps"'
app_stop

check "relaunch shows the panel" app_launch
check "after relaunch the settings file still holds the renamed group" settings_hold 'Dev Tools'
enter_edit_mode
shoot_panel sidebar-en.png
app_stop
app_cleanup
APP_HOME=""
helper_pids=()

# Korean: the sidebar, the app group's context menu and the rename dialog.
app_environment ko_KR.UTF-8
app_display
seed_configuration
check "Korean launch shows the panel" app_launch
enter_edit_mode
shoot_panel sidebar-ko.png
focus_profile_name
xdotool key Tab space Tab shift+F10
sleep 0.5
shoot_panel sidebar-ko-menu.png
xdotool key Down Return
sleep 0.5
shoot_panel rename-ko.png
xdotool key Escape
sleep 0.3

echo "screenshots in $shots"
[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
