#!/usr/bin/env bash
# The shortcut editor on a real display: a row's pencil opens it, Record Shortcut takes the next
# combination pressed on the X keyboard (US and German layouts), Save writes it, and a relaunch
# reads it back from the settings file. Quitting with edits in the editor asks about them first,
# even with other changes staged: Keep Editing keeps the dialog and its text, Quit Without Saving
# quits and writes nothing.
# Usage: app_editor.sh PATH-TO-marlume [wm|plain] [SCREENSHOT-DIRECTORY]
set -uo pipefail
MARLUME=${1:?usage: app_editor.sh PATH-TO-marlume [wm|plain] [SCREENSHOT-DIRECTORY]}
mode=${2:-plain}
shots=${3:-}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT
command -v setxkbmap >/dev/null || { echo "missing tool: setxkbmap (scripts/setup-deps.sh installs it)"; exit 1; }

app_environment en_US.UTF-8
app_display "$mode"
echo "mode: $mode"

edits_prompt='^You have unsaved edits\.$'
edits_prompt_shown() { [ -n "$(xdotool search --onlyvisible --name "$edits_prompt" 2>/dev/null)" ]; }
edits_prompt_hidden() { ! edits_prompt_shown; }
settings_digest() { md5sum "$SETTINGS_FILE" 2>/dev/null | cut -d' ' -f1; }

# Whether the stored document (plain JSON) has a record field with that value.
stored() { grep -qF "\"$1\":\"$2\"" "$SETTINGS_FILE"; }

# Enters edit mode with the header's edit button (fixed distance from the panel's top-right corner).
enter_edit_mode() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 110)) $((Y + 38)) click 1
  sleep 0.5
}

# In edit mode the sidebar leaves two columns; the rows of the right one, from the top: Copy, Paste,
# Cut, Select All. Their switches sit at a fixed distance from the panel's right edge (left of the
# list's scroll bar) and each pencil just left of its switch.
row_y() { echo $((Y + 131 + 25 * $1)); }
open_editor() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 86)) "$(row_y "$1")" click 1
  sleep 0.5
}
toggle_row() {
  panel_geometry
  xdotool mousemove $((X + WIDTH - 54)) "$(row_y "$1")" click 1
  sleep 0.3
}

# The editor opens with the cursor in the name; two tabs reach Record Shortcut.
record() {
  xdotool key Tab Tab space
  sleep 0.3
  xdotool key "$1"
  sleep 0.3
}

check "launch shows the panel" app_launch
wait_until 3 focused_is_panel
setxkbmap us
enter_edit_mode
open_editor 0
[ -n "$shots" ] && mkdir -p "$shots" && screenshot "$shots/editor-$mode-en.png"
record super+shift+4
# Return saves: the recorder took only the combination.
xdotool key Return
check "Super+Shift+4 on a US layout is saved as ⇧⌘4" wait_until 3 stored keys '⇧⌘4'
xdotool key ctrl+q
check "nothing else pending: Ctrl+Q quits" wait_until 5 app_exited
APP_PID=""

setxkbmap de
check "relaunch shows the panel" app_launch
wait_until 3 focused_is_panel
enter_edit_mode
open_editor 1
record ctrl+ssharp
xdotool key Return
check "Ctrl+ß on a German layout is saved as ⌃ß" wait_until 3 stored keys '⌃ß'
check "the relaunched application kept the shortcut recorded before" stored keys '⇧⌘4'
setxkbmap us

# Edits in the editor and a staged change: only the prompt about the edits.
toggle_row 3
open_editor 2
xdotool key ctrl+a
xdotool type --delay 30 'Find Everything'
xdotool key ctrl+q
check "Ctrl+Q with edits in the editor asks about them" wait_until 5 edits_prompt_shown
[ -n "$shots" ] && screenshot "$shots/editor-quit-prompt-$mode-en.png"
check "and not about the staged change" [ -z "$(xdotool search --onlyvisible --name '^Save changes before quitting' 2>/dev/null)" ]
# Return answers with the default button, Keep Editing.
xdotool key Return
check "Keep Editing closes the prompt" wait_until 3 edits_prompt_hidden
check "Keep Editing keeps the application" kill -0 "$APP_PID"
check "Keep Editing keeps the panel" panel_shown
wait_until 3 focused_is_panel
xdotool key Return
check "the kept edits are saved with Return" wait_until 3 stored title 'Find Everything'

before=$(settings_digest)
toggle_row 3
open_editor 3
xdotool key ctrl+a
xdotool type --delay 30 'Never Saved'
xdotool key ctrl+q
check "Ctrl+Q asks about the edits again" wait_until 5 edits_prompt_shown
# The first button has the focus; a tab reaches Quit Without Saving.
xdotool key Tab space
check "Quit Without Saving quits" wait_until 5 app_exited
wait "$APP_PID"
check "Quit Without Saving exits 0" [ $? -eq 0 ]
check "Quit Without Saving leaves the settings file as it was" [ "$(settings_digest)" = "$before" ]
APP_PID=""

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
