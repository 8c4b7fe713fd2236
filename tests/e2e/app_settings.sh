#!/usr/bin/env bash
# The settings screen in the running application. English, with a compositor: Settings… from the
# app menu, a larger text size and a lower opacity, Save, relaunch: the settings file holds them,
# and the panel comes back taller and more see-through. Korean: the tray icon and the keyboard
# sequence turned off and Start at login on, saved: the tray item goes, the gesture no longer opens
# the panel, a second launch still does, and the autostart entry starts this binary. Screenshots of the screen, the reset confirmation and the privacy
# notice in both languages.
# Usage: app_settings.sh PATH-TO-marlume SCREENSHOT-DIRECTORY
set -uo pipefail
MARLUME=${1:?usage: app_settings.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
shots=${2:?usage: app_settings.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT
mkdir -p "$shots"

# Chooses the app menu's item N (1 Settings…, 2 Privacy Policy…, 3 Quit), whose button sits at a
# fixed distance from the panel's bottom-right corner.
app_menu_item() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 31)) $((Y + HEIGHT - 19)) click 1
  sleep 0.5
  local i
  for i in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}

# The stored document holds NAME with VALUE (a whole number may be written with ".0"), whatever
# escaping the settings file gives its quotes.
stored() { grep -Eq "\\\\?\"$1\\\\?\":$2(\\.0)?[,}]" "$SETTINGS_FILE" 2>/dev/null; }

# Red channel of the screen pixel at X Y.
red_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9.]*\),.*/\1/p' | head -n 1 | cut -d. -f1
}
# A point of the panel's own background (the window colour at its opacity over the compositor's
# grey desktop): inside the list's right margin, half way down.
panel_background_red() {
  panel_geometry
  red_at $((X + WIDTH - 8)) $((Y + HEIGHT / 2))
}

dialog_shots() {
  local lang=$1
  # Reset All Settings… is the ninth control from the top of the screen.
  app_menu_item 1
  xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab space
  sleep 0.5
  screenshot "$shots/settings-reset-$lang.png"
  check "$lang: reset confirmation screenshot" [ -s "$shots/settings-reset-$lang.png" ]
  xdotool key Escape
  sleep 0.3
  app_menu_item 2
  screenshot "$shots/settings-privacy-$lang.png"
  check "$lang: privacy notice screenshot" [ -s "$shots/settings-privacy-$lang.png" ]
  xdotool key Escape
  sleep 0.3
}

echo "== English, composited"
app_environment en_US.UTF-8
app_display wm
check "en: launch shows the panel" app_launch
sleep 0.5
panel_geometry
height_before=$HEIGHT
red_before=$(panel_background_red)
app_menu_item 1
screenshot "$shots/settings-en.png"
check "en: settings screenshot" [ -s "$shots/settings-en.png" ]
# The lower half: preview and actions.
xdotool key Next Next
sleep 0.3
screenshot "$shots/settings-en-lower.png"
# The screen has the focus: Tab reaches Text size, three more Background opacity.
xdotool key Tab Home Right Right Right Right Right Tab Tab Tab Home Right
sleep 0.3
screenshot "$shots/settings-en-changed.png"
xdotool key ctrl+s
check "en: Save writes the text size" wait_until 3 stored fontSize 16
check "en: Save writes the opacity" stored opacity 0.4
dialog_shots en
app_stop
check "en: relaunch shows the panel" app_launch
sleep 0.5
panel_geometry
red_after=$(panel_background_red)
echo "panel height $height_before -> $HEIGHT, background red $red_before -> $red_after"
check "en: the larger text makes the panel taller" [ "$HEIGHT" -gt "$height_before" ]
check "en: the lower opacity lets more of the desktop through" [ "${red_after:-999}" -lt $((${red_before:-0} - 20)) ]
screenshot "$shots/settings-en-relaunched.png"
app_cleanup
APP_HOME=""
helper_pids=()

echo "== Korean, tray icon and keyboard sequence off"
app_environment ko_KR.UTF-8
app_display
check "ko: launch shows the panel" app_launch
tray_shown() { tray_icon_center >/dev/null; }
check "ko: the tray item is embedded" wait_until 5 tray_shown
app_menu_item 1
screenshot "$shots/settings-ko.png"
check "ko: settings screenshot" [ -s "$shots/settings-ko.png" ]
# Show icon in menu bar is the sixth control, Open with keyboard sequence the seventh, Start at
# login the eighth.
autostart_entry="$XDG_CONFIG_HOME/autostart/org.marlume.Marlume.desktop"
xdotool key Tab Tab Tab Tab Tab Tab space Tab space Tab space
sleep 0.3
check "ko: Start at login is only staged before Save" [ ! -e "$autostart_entry" ]
xdotool key ctrl+s
check "ko: Save writes the tray icon off" wait_until 3 stored showMenuBarIcon false
check "ko: Save writes the keyboard sequence off" stored shortcutEnabled false
check "ko: Save writes the autostart entry" [ -f "$autostart_entry" ]
check "ko: the autostart entry starts this binary" \
  grep -qxF "Exec=\"$(readlink -f "$MARLUME")\"" "$autostart_entry"
tray_gone() { ! tray_shown; }
check "ko: the tray item disappears" wait_until 3 tray_gone
dialog_shots ko
xdotool key Escape
check "ko: Escape hides the panel" wait_until 3 panel_hidden
gesture
sleep 1
check "ko: the gesture no longer opens the panel" panel_hidden
"$MARLUME" >>"$APP_LOG" 2>&1
check "ko: a second launch exits 0" [ $? -eq 0 ]
check "ko: a second launch opens the panel" wait_until 3 panel_shown
app_stop
check "ko: relaunch still shows the panel once" app_launch
sleep 1
check "ko: relaunch keeps the tray item hidden" tray_gone

echo "screenshots in $shots"
[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
